// Reference-counted int, for storing it in containers.
#ifndef ONETAP_ENGINE_BASE_CCINTEGER_H
#define ONETAP_ENGINE_BASE_CCINTEGER_H

#include "base/CCObject.h"

NS_CC_BEGIN

class CC_DLL CCInteger : public CCObject {
public:
    CCInteger(int v) : m_nValue(v) {}
    int getValue() const { return m_nValue; }

    /** Autoreleased box holding v. */
    static CCInteger* create(int v) {
        CCInteger* pRet = new CCInteger(v);
        pRet->autorelease();
        return pRet;
    }

protected:
    int m_nValue; // the value
};

NS_CC_END

#endif
