// Umbrella header of engine/menus: lists its public headers.
#ifndef ONETAP_ENGINE_MENUS_H
#define ONETAP_ENGINE_MENUS_H

#include "menus/CCMenuItem.h"
#include "menus/CCMenu.h"

#endif
