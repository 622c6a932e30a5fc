// Umbrella header of engine/render: lists its public headers.
#ifndef ONETAP_ENGINE_RENDER_H
#define ONETAP_ENGINE_RENDER_H

#include "render/CCAnimation.h"
#include "render/CCAnimationCache.h"
#include "render/CCRenderTexture.h"
#include "actions/CCAnimate.h"
#include "render/CCImage.h"
#include "render/CCRenderDevice.h"
#include "render/CCSprite.h"
#include "render/CCSpriteBatchNode.h"
#include "render/CCSpriteFrame.h"
#include "render/CCSpriteFrameCache.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"
#include "render/CCTextureProtocol.h"

#endif
