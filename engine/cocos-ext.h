// Engine extensions: HTTP client, UI widgets, nine-slice sprite.
#ifndef ONETAP_COCOS_EXT_H
#define ONETAP_COCOS_EXT_H

#include "cocos2d.h"
#include "extensions/extensions.h"

#endif
