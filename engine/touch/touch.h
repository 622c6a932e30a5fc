// Umbrella header of engine/touch: lists its public headers.
#ifndef ONETAP_ENGINE_TOUCH_H
#define ONETAP_ENGINE_TOUCH_H

#include "touch/CCTouchDelegateProtocol.h"
#include "touch/CCTouchHandler.h"
#include "touch/CCTouchDispatcher.h"

#endif
