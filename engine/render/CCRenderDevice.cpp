/*
 * Stores the current render device in one static pointer, NULL until setCurrent assigns it.
 */
#include "render/CCRenderDevice.h"

NS_CC_BEGIN

namespace {
CCRenderDevice* s_currentDevice = NULL;
}

CCRenderDevice* CCRenderDevice::current() {
    return s_currentDevice;
}

void CCRenderDevice::setCurrent(CCRenderDevice* device) {
    s_currentDevice = device;
}

NS_CC_END
