// Copy context passed to copyWithZone: carries an object to copy into, if any.
#ifndef ONETAP_ENGINE_BASE_CCZONE_H
#define ONETAP_ENGINE_BASE_CCZONE_H

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

class CCObject;

class CC_DLL CCZone {
public:
    CCZone(CCObject* pObject = NULL) : m_pCopyObject(pObject) {}

    CCObject* m_pCopyObject; // when set, copyWithZone fills this object instead of making one
};

NS_CC_END

#endif
