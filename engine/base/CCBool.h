// Reference-counted bool, for storing it in containers.
#ifndef ONETAP_ENGINE_BASE_CCBOOL_H
#define ONETAP_ENGINE_BASE_CCBOOL_H

#include "base/CCObject.h"

NS_CC_BEGIN

class CC_DLL CCBool : public CCObject {
public:
    CCBool(bool v) : m_bValue(v) {}
    bool getValue() const { return m_bValue; }

    /** Autoreleased box holding v. */
    static CCBool* create(bool v) {
        CCBool* pRet = new CCBool(v);
        pRet->autorelease();
        return pRet;
    }

protected:
    bool m_bValue; // the value
};

NS_CC_END

#endif
