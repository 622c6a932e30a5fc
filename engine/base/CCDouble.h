// Reference-counted double, for storing it in containers.
#ifndef ONETAP_ENGINE_BASE_CCDOUBLE_H
#define ONETAP_ENGINE_BASE_CCDOUBLE_H

#include "base/CCObject.h"

NS_CC_BEGIN

class CC_DLL CCDouble : public CCObject {
public:
    CCDouble(double v) : m_dValue(v) {}
    double getValue() const { return m_dValue; }

    /** Autoreleased box holding v. */
    static CCDouble* create(double v) {
        CCDouble* pRet = new CCDouble(v);
        pRet->autorelease();
        return pRet;
    }

protected:
    double m_dValue; // the value
};

NS_CC_END

#endif
