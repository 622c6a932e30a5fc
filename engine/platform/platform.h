// Umbrella header of engine/platform: lists its public headers.
#ifndef ONETAP_ENGINE_PLATFORM_H
#define ONETAP_ENGINE_PLATFORM_H

#include "platform/CCApplication.h"
#include "platform/CCEGLViewProtocol.h"
#include "platform/CCEGLView.h"

#endif
