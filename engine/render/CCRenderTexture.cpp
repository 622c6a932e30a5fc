/*
 * Wraps a render-target texture as a node. begin() asks the current device to redirect drawing
 * into the texture, end() restores the previous target, and m_bBegun keeps the two paired. The
 * texture is shown on screen through a retained sprite. Saving reads the target back from the
 * device as raw RGBA, wraps it in a CCImage and lets that image encode and write the file. With no
 * current device, the device calls are skipped and readback yields a transparent image.
 */
#include "render/CCRenderTexture.h"

#include "base/CCFileUtils.h"
#include "nodes/CCTransformStack.h"
#include "render/CCImage.h"
#include "render/CCRenderDevice.h"
#include "render/CCSprite.h"
#include "render/CCTexture2D.h"

#include <vector>

NS_CC_BEGIN

namespace {

// Maps a 0..1 colour component to a byte, clamping values outside the range and rounding to
// nearest: 0.5 gives 0.5 * 255 + 0.5 = 128.
GLubyte colourByte(float component) {
    if (component <= 0) {
        return 0;
    }
    if (component >= 1) {
        return 255;
    }
    return (GLubyte)(component * 255.0f + 0.5f);
}

} // namespace

CCRenderTexture::CCRenderTexture() : m_pTexture(NULL), m_pSprite(NULL), m_bBegun(false) {}

// Ends a pending begin() so the device is sent endRenderTarget before the texture is released.
CCRenderTexture::~CCRenderTexture() {
    if (m_bBegun) {
        end();
    }
    CC_SAFE_RELEASE(m_pSprite);
    CC_SAFE_RELEASE(m_pTexture);
}

CCRenderTexture* CCRenderTexture::create(int w, int h) {
    return create(w, h, kCCTexture2DPixelFormat_RGBA8888);
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat eFormat) {
    CCRenderTexture* texture = new CCRenderTexture();
    if (texture->initWithWidthAndHeight(w, h, eFormat)) {
        texture->autorelease();
        return texture;
    }
    // This uses delete rather than release because the object was never autoreleased; its
    // destructor releases whatever init had already made.
    delete texture;
    return NULL;
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat /*eFormat*/) {
    if (w <= 0 || h <= 0) {
        CCLOG("CCRenderTexture: bad size %dx%d", w, h);
        return false;
    }
    if (!CCNode::init()) {
        return false;
    }
    m_pTexture = new CCTexture2D();
    if (!m_pTexture->initAsRenderTarget((unsigned int)w, (unsigned int)h)) {
        return false;
    }
    CCSprite* sprite = CCSprite::createWithTexture(m_pTexture);
    if (!sprite) {
        return false;
    }
    // The source colour is added unscaled, so the texture's pixels are blended as premultiplied
    // alpha.
    ccBlendFunc blend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    sprite->setBlendFunc(blend);
    setSprite(sprite);
    return true;
}

void CCRenderTexture::setSprite(CCSprite* sprite) {
    // The new sprite is retained before the old one is released, so passing the current sprite
    // again does not free it.
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
}

void CCRenderTexture::begin() {
    if (m_bBegun) {
        CCLOG("CCRenderTexture: begin() twice");
        return;
    }
    m_bBegun = true;
    CCRenderDevice* device = CCRenderDevice::current();
    if (device) {
        device->beginRenderTarget(m_pTexture);
    }
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    CCRenderDevice* device = CCRenderDevice::current();
    if (device) {
        device->clearTarget(ccc4(colourByte(r), colourByte(g), colourByte(b), colourByte(a)));
    }
}

void CCRenderTexture::end() {
    if (!m_bBegun) {
        CCLOG("CCRenderTexture: end() without begin()");
        return;
    }
    m_bBegun = false;
    CCRenderDevice* device = CCRenderDevice::current();
    if (device) {
        device->endRenderTarget();
    }
}

void CCRenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void CCRenderTexture::visit() {
    if (!isVisible()) {
        return;
    }
    // The sprite is drawn under this node's transform, which is popped afterwards so siblings are
    // unaffected.
    ccPushModelTransform(nodeToParentTransform());
    if (m_pSprite) {
        m_pSprite->visit();
    }
    draw();
    ccPopModelTransform();
}

CCImage* CCRenderTexture::newCCImage(bool /*flipImage*/) {
    int w = (int)m_pTexture->getPixelsWide();
    int h = (int)m_pTexture->getPixelsHigh();
    std::vector<unsigned char> pixels;
    CCRenderDevice* device = CCRenderDevice::current();
    // NOTE: the device keeps render targets top row first, as images are, so no flip is needed here.
    if (!device || !device->readRenderTarget(m_pTexture, pixels)) {
        // Without a device or a successful readback, the image is transparent black at the
        // texture's size.
        pixels.assign((size_t)w * h * 4, 0); // nothing drew into it
    }
    CCImage* image = new CCImage();
    // Raw RGBA is kept as given, not premultiplied.
    if (!image->initWithImageData(pixels.data(), (int)pixels.size(), CCImage::kFmtRawData, w, h, 8)) {
        image->release();
        return NULL;
    }
    return image;
}

bool CCRenderTexture::saveToFile(const char* szFilePath) {
    return saveToFile(szFilePath, kCCImageFormatJPEG);
}

bool CCRenderTexture::saveToFile(const char* name, tCCImageFormat format) {
    if (!name || !*name) {
        CCLOG("CCRenderTexture: saveToFile without a name");
        return false;
    }
    // The format is only validated: CCImage::saveToFile picks the file type from the name's
    // extension, so "shot.png" with kCCImageFormatJPEG still writes a PNG.
    if (format != kCCImageFormatJPEG && format != kCCImageFormatPNG) {
        CCLOG("CCRenderTexture: unknown image format %d", (int)format);
        return false;
    }
    CCImage* image = newCCImage(true);
    if (!image) {
        return false;
    }
    std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + name;
    // Passing true drops the alpha channel, so a PNG is written as RGB too.
    bool saved = image->saveToFile(path.c_str(), true);
    image->release();
    if (!saved) {
        CCLOG("CCRenderTexture: cannot write \"%s\"", path.c_str());
    }
    return saved;
}

NS_CC_END
