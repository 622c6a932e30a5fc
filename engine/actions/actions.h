// Umbrella header of engine/actions: lists its public headers.
#ifndef ONETAP_ENGINE_ACTIONS_H
#define ONETAP_ENGINE_ACTIONS_H

#include "actions/CCAction.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionMove.h"
#include "actions/CCActionRotate.h"
#include "actions/CCActionScale.h"
#include "actions/CCActionFade.h"
#include "actions/CCActionTint.h"
#include "actions/CCActionBlink.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionCallFunc.h"
#include "actions/CCActionFlip.h"
#include "actions/CCAnimate.h"
#include "actions/CCActionManager.h"

#endif
