// The one header game code includes: the whole engine API, concern by concern.
#ifndef ONETAP_COCOS2D_H
#define ONETAP_COCOS2D_H

#include "base/base.h"
#include "platform/platform.h"
#include "nodes/nodes.h"
#include "actions/actions.h"
#include "touch/touch.h"
#include "render/render.h"
#include "text/text.h"
#include "effects/effects.h"
#include "menus/menus.h"

#endif
