// Base of events passed with touches (carries nothing).
#ifndef ONETAP_ENGINE_BASE_CCEVENT_H
#define ONETAP_ENGINE_BASE_CCEVENT_H

#include "base/CCObject.h"

NS_CC_BEGIN

class CC_DLL CCEvent : public CCObject {
public:
    CCEvent() {}
};

NS_CC_END

#endif
