// Reference-counted float, for storing it in containers.
#ifndef ONETAP_ENGINE_BASE_CCFLOAT_H
#define ONETAP_ENGINE_BASE_CCFLOAT_H

#include "base/CCObject.h"

NS_CC_BEGIN

class CC_DLL CCFloat : public CCObject {
public:
    CCFloat(float v) : m_fValue(v) {}
    float getValue() const { return m_fValue; }

    /** Autoreleased box holding v. */
    static CCFloat* create(float v) {
        CCFloat* pRet = new CCFloat(v);
        pRet->autorelease();
        return pRet;
    }

protected:
    float m_fValue; // the value
};

NS_CC_END

#endif
