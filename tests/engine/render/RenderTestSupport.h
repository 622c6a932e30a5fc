// Test-local helpers for engine/render: a headless SDL device per test, a private data dir, frames
// drawn from a node and read back as pixels, and fixture files written into the test's temp dir.
#ifndef ONETAP_TESTS_ENGINE_RENDER_RENDERTESTSUPPORT_H
#define ONETAP_TESTS_ENGINE_RENDER_RENDERTESTSUPPORT_H

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/CCAutoreleasePool.h"
#include "base/CCLog.h"
#include "platform/CCEGLView.h"
#include "render/CCAnimationCache.h"
#include "nodes/CCNode.h"
#include "render/CCImage.h"
#include "render/CCSDLRenderDevice.h"
#include "render/CCSpriteFrameCache.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"
#include "tests/support/TempDir.h"

namespace render_test {

struct Pixel {
    int r, g, b, a;
};

inline std::vector<std::string>& capturedLog() {
    static std::vector<std::string> lines;
    return lines;
}

inline void captureLogLine(const char* line) {
    capturedLog().push_back(line);
}

/** True when some captured log line contains text. */
inline bool logMentions(const std::string& text) {
    for (const std::string& line : capturedLog()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

inline void writeFile(const std::string& path, const std::string& contents) {
    FILE* fp = fopen(path.c_str(), "wb");
    ASSERT_TRUE(fp != NULL) << path;
    fwrite(contents.data(), 1, contents.size(), fp);
    fclose(fp);
}

/** RGBA pixels of w x h filled by colourAt(x, y) (y = 0 is the top row). */
template <typename ColourAt> std::vector<unsigned char> fillPixels(int w, int h, ColourAt colourAt) {
    std::vector<unsigned char> pixels((size_t)w * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            cocos2d::ccColor4B c = colourAt(x, y);
            unsigned char* p = &pixels[((size_t)y * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return pixels;
}

/** An RGBA texture of w x h filled by colourAt(x, y) (y = 0 is the top row). */
template <typename ColourAt> cocos2d::CCTexture2D* makeTexture(int w, int h, ColourAt colourAt) {
    std::vector<unsigned char> pixels = fillPixels(w, h, colourAt);
    cocos2d::CCTexture2D* texture = new cocos2d::CCTexture2D();
    texture->initWithData(pixels.data(), cocos2d::kCCTexture2DPixelFormat_RGBA8888, w, h,
                          cocos2d::CCSize((float)w, (float)h));
    texture->autorelease();
    return texture;
}

inline cocos2d::CCTexture2D* solidTexture(int w, int h, cocos2d::ccColor4B colour) {
    return makeTexture(w, h, [=](int, int) { return colour; });
}

/** Saves an RGBA image (alpha kept) as a PNG, for sheet fixtures. */
template <typename ColourAt> void writePng(const std::string& path, int w, int h, ColourAt colourAt) {
    std::vector<unsigned char> pixels = fillPixels(w, h, colourAt);
    cocos2d::CCImage image;
    ASSERT_TRUE(
        image.initWithImageData(pixels.data(), (int)pixels.size(), cocos2d::CCImage::kFmtRawData, w, h, 8));
    ASSERT_TRUE(image.saveToFile(path.c_str(), false));
}

/** Headless device of kFrameW x kFrameH, viewport 1:1, a fresh data dir, log captured. */
class RenderTest : public ::testing::Test {
protected:
    /** Frame size of the device SetUp makes; a fixture may change it in its constructor. */
    int kFrameW = 320;
    int kFrameH = 480;

    void SetUp() override {
        m_dir = onetap_test::makeTempDir("onetap-render");
        ASSERT_FALSE(m_dir.empty());
        setenv("ONETAP_DATA_DIR", m_dir.c_str(), 1);
        capturedLog().clear();
        cocos2d::ccSetLogSink(captureLogLine);
        m_device = cocos2d::CCSDLRenderDevice::createHeadless(kFrameW, kFrameH);
        ASSERT_TRUE(m_device != NULL);
        cocos2d::CCRenderDevice::setCurrent(m_device);
        m_device->setViewport(0, 0, 1, 1);
    }

    /**
     * Puts the offscreen GL renderer in place of the device, of the same frame size; true when it is
     * GL (a machine without GL gives the software renderer again).
     */
    bool switchToGLDevice() {
        cocos2d::CCRenderDevice::setCurrent(NULL);
        delete m_device;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        m_device = cocos2d::CCSDLRenderDevice::createHeadless(kFrameW, kFrameH);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, NULL);
        if (!m_device)
            return false;
        cocos2d::CCRenderDevice::setCurrent(m_device);
        return m_device->getRendererName().compare(0, 6, "opengl") == 0;
    }

    void TearDown() override {
        cocos2d::CCAnimationCache::purgeSharedAnimationCache();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
        cocos2d::CCRenderDevice::setCurrent(NULL);
        delete m_device;
        m_device = NULL;
        cocos2d::ccSetLogSink(NULL);
        onetap_test::removeTempDir(m_dir);
    }

    /** Draws root on black and reads the frame back. */
    void renderFrame(cocos2d::CCNode* root) {
        m_device->beginFrame(cocos2d::ccc4(0, 0, 0, 255));
        if (root) {
            root->visit();
        }
        m_device->endFrame();
        ASSERT_TRUE(m_device->readPixels(m_pixels));
    }

    /** Frame pixel at design point (x, y) of a 1:1 viewport (y up from the bottom). */
    Pixel at(int x, int y) const { return frameAt(x, kFrameH - 1 - y); }

    /** Frame pixel at (x, y), y down from the top. */
    Pixel frameAt(int x, int y) const {
        const unsigned char* p = &m_pixels[((size_t)y * kFrameW + x) * 4];
        Pixel pixel = {p[0], p[1], p[2], p[3]};
        return pixel;
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
    cocos2d::CCSDLRenderDevice* m_device = NULL;
    std::vector<unsigned char> m_pixels;
};

} // namespace render_test

#define EXPECT_RGB_NEAR(pixel, R, G, B)                                                                      \
    do {                                                                                                     \
        render_test::Pixel p_ = (pixel);                                                                     \
        EXPECT_NEAR(p_.r, (R), 3) << "red";                                                                  \
        EXPECT_NEAR(p_.g, (G), 3) << "green";                                                                \
        EXPECT_NEAR(p_.b, (B), 3) << "blue";                                                                 \
    } while (0)

#endif
