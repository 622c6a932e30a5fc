// Sprite drawing benchmark: N rotating, tinted sprites drawn through the engine (nodes, transform
// stack, batching device) against the same triangles handed straight to SDL_RenderGeometry, both on
// the headless software renderer. Prints one line per N: sprites=N engine_ms=... raw_ms=... ratio=...
// (median milliseconds per frame; each frame ends by reading one pixel back, so all it queued is drawn).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/CCAutoreleasePool.h"
#include "base/CCPointExtension.h"
#include "nodes/CCNode.h"
#include "render/CCImage.h"
#include "render/CCSDLRenderDevice.h"
#include "render/CCSprite.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"
#include "tests/support/TempDir.h"

USING_NS_CC;

namespace {

// kFrameH also flips y for the raw path, because design points run upward and SDL pixel rows run
// downward.
const int kFrameW = 640;
const int kFrameH = 960;
const int kSpriteSize = 32;
// The first 10 frames of each path are timed but thrown away, and medians are taken over the next
// 60.
const int kWarmupFrames = 10;
const int kMeasuredFrames = 60;
const float kDegreesPerFrame = 3.0f;

// Both paths read the same specs, so on any frame they draw the same sprites in the same pose.
// Each path keeps a reference to the vector, so it must outlive them.
struct SpriteSpec {
    float x, y, angle; // position (design points, y up) and rotation at frame 0 (degrees, clockwise)
    ccColor3B tint;
};

// A soft white disc with alpha, saved as a PNG so it loads premultiplied like the games' images.
std::string writeDiscPng() {
    // 32 x 32 pixels at 4 bytes each gives 4096 bytes of RGBA.
    std::vector<unsigned char> pixels(kSpriteSize * kSpriteSize * 4);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // This is the offset from the pixel's centre to the disc's centre; pixel (0,0) gives
            // dx = dy = -15.5.
            float dx = x + 0.5f - kSpriteSize / 2.0f, dy = y + 0.5f - kSpriteSize / 2.0f;
            // Alpha ramps across one pixel at the rim. A pixel 15.5 from the centre has edge 0.5
            // and alpha 127, one 15 or less away is opaque, and anything beyond 16 has alpha 0.
            float edge = kSpriteSize / 2.0f - std::sqrt(dx * dx + dy * dy);
            unsigned char* p = &pixels[(y * kSpriteSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = (unsigned char)(255 * std::min(1.0f, std::max(0.0f, edge)));
        }
    }
    // Without a temp folder the path is empty, and main treats that as no image.
    const std::string dir = onetap_test::makeTempDir("onetap-bench");
    if (dir.empty()) {
        return "";
    }
    std::string path = dir + "/disc.png";
    CCImage image;
    image.initWithImageData(pixels.data(), (int)pixels.size(), CCImage::kFmtRawData, kSpriteSize, kSpriteSize,
                            8);
    return image.saveToFile(path.c_str(), false) ? path : "";
}

// The values are taken by copy, so sorting leaves the caller's vector alone. With an even count
// the upper middle is used, so 60 values give index 30. The vector must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Waits until the renderer has drawn everything queued.
void finishFrame(SDL_Renderer* renderer) {
    // Reading back even one pixel makes the renderer carry out everything queued before it. The
    // pixel value itself is ignored.
    SDL_Rect one = {0, 0, 1, 1};
    Uint32 pixel;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// Draws one frame of N sprites through the engine: rotate every sprite, then visit the tree.
class EnginePath {
public:
    EnginePath(CCSDLRenderDevice* device, CCTexture2D* texture, const std::vector<SpriteSpec>& specs)
        : m_device(device), m_specs(specs), m_root(CCNode::create()) {
        // The root is retained here and released in the destructor, so the pop in main after each
        // count does not free it; the sprites are reached through it.
        m_root->retain();
        for (const SpriteSpec& spec : specs) {
            CCSprite* sprite = CCSprite::createWithTexture(texture);
            sprite->setPosition(ccp(spec.x, spec.y));
            sprite->setColor(spec.tint);
            m_root->addChild(sprite);
            m_sprites.push_back(sprite);
        }
    }
    ~EnginePath() { m_root->release(); }

    void drawFrame(int frame) {
        for (size_t i = 0; i < m_sprites.size(); ++i) {
            // Rotation is set from the spec rather than added each frame. At frame 10 a sprite
            // stands at its start angle plus 30 degrees, the same pose RawPath computes for that
            // frame.
            m_sprites[i]->setRotation(m_specs[i].angle + frame * kDegreesPerFrame);
        }
        m_device->beginFrame(ccc4(0, 0, 0, 255));
        m_root->visit();
        m_device->endFrame();
    }

private:
    CCSDLRenderDevice* m_device;
    const std::vector<SpriteSpec>& m_specs;
    CCNode* m_root;
    std::vector<CCSprite*> m_sprites;
};

// Draws the same quads straight through SDL: rotate the corners by hand, one SDL_RenderGeometry call.
class RawPath {
public:
    RawPath(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SpriteSpec>& specs)
        : m_renderer(renderer), m_texture(texture), m_specs(specs), m_vertices(specs.size() * 4),
          m_indices(specs.size() * 6) {
        // Each quad is two triangles over the corners bl, br, tl, tr: (0,1,2) and (3,2,1). Sprite
        // 2 therefore gets indices 8, 9, 10, 11, 10, 9. The indices never change, so they are
        // built once, and only the vertices are refilled each frame.
        const int quad[6] = {0, 1, 2, 3, 2, 1};
        for (size_t i = 0; i < specs.size(); ++i) {
            for (int k = 0; k < 6; ++k) {
                m_indices[i * 6 + k] = (int)i * 4 + quad[k];
            }
        }
    }

    void drawFrame(int frame) {
        const float half = kSpriteSize / 2.0f;
        const float corners[4][2] = {
            {-half, -half}, {half, -half}, {-half, half}, {half, half}}; // bl br tl tr
        // The bottom corners take v = 1 because texture rows run from the top down.
        const float uvs[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (size_t i = 0; i < m_specs.size(); ++i) {
            const SpriteSpec& spec = m_specs[i];
            // The angle is negated because the spec angles turn clockwise. At 90 degrees the
            // bottom-right corner (16,-16) moves to (-16,-16), a clockwise quarter turn with y up.
            float radians = -(spec.angle + frame * kDegreesPerFrame) * (float)M_PI / 180.0f;
            float c = std::cos(radians), s = std::sin(radians);
            // The tint goes into the vertex colour, which scales the texture's colour, and alpha
            // stays 255, matching the engine's tinted sprites.
            SDL_Color colour = {spec.tint.r, spec.tint.g, spec.tint.b, 255};
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex& v = m_vertices[i * 4 + k];
                float x = corners[k][0], y = corners[k][1];
                v.position.x = spec.x + x * c - y * s;
                // Design y is flipped to SDL rows, so design y = 0 lands on pixel row 960.
                v.position.y = kFrameH - (spec.y + x * s + y * c);
                v.color = colour;
                v.tex_coord.x = uvs[k][0];
                v.tex_coord.y = uvs[k][1];
            }
        }
        // The frame is cleared to black, matching the engine path's beginFrame, so both paths do
        // the same per-frame work.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        // All sprites go out in a single geometry call, the floor the engine's batching is
        // measured against.
        SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), (int)m_vertices.size(), m_indices.data(),
                           (int)m_indices.size());
    }

private:
    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture;
    const std::vector<SpriteSpec>& m_specs;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

// The time includes finishFrame, so queued drawing counts and not just the submission.
template <typename Path> double timedFrameMs(SDL_Renderer* renderer, Path& path, int frame) {
    auto start = std::chrono::steady_clock::now();
    path.drawFrame(frame);
    finishFrame(renderer);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    std::string discPath = writeDiscPng();
    CCSDLRenderDevice* device = CCSDLRenderDevice::createHeadless(kFrameW, kFrameH);
    if (discPath.empty() || !device) {
        std::fprintf(stderr, "bench-sprites: no image or no device\n");
        return 1;
    }
    CCRenderDevice::setCurrent(device);
    device->setViewport(0, 0, 1, 1);
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(discPath.c_str());
    if (!texture) {
        std::fprintf(stderr, "bench-sprites: cannot load %s\n", discPath.c_str());
        return 1;
    }

    // The raw path uploads the same premultiplied pixels and blends them the same way.
    SDL_Renderer* renderer = device->getSDLRenderer();
    SDL_Texture* rawTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                kSpriteSize, kSpriteSize);
    // The pitch is 32 x 4 = 128 bytes. The pixels are copied from the engine texture, so both
    // paths sample identical data.
    SDL_UpdateTexture(rawTexture, NULL, texture->getPixelData(), kSpriteSize * 4);
    SDL_SetTextureScaleMode(rawTexture, SDL_ScaleModeLinear);
    // ONE with ONE_MINUS_SRC_ALPHA is premultiplied "over" blending, so colours already multiplied
    // by alpha are not darkened a second time.
    SDL_SetTextureBlendMode(
        rawTexture, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                               SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                               SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));

    std::printf("renderer=%s\n", device->getRendererName().c_str());
    // A fixed seed makes the sprite layout repeat from run to run, and each count draws its specs
    // from the same sequence.
    srand(1);
    const int counts[] = {100, 1000, 5000};
    for (int count : counts) {
        std::vector<SpriteSpec> specs(count);
        for (SpriteSpec& spec : specs) {
            spec.x = (float)(rand() % kFrameW);
            spec.y = (float)(rand() % kFrameH);
            spec.angle = (float)(rand() % 360);
            // Each tint channel falls in 64..255, so no sprite ends up near-black on the black
            // background.
            spec.tint = ccc3((GLubyte)(64 + rand() % 192), (GLubyte)(64 + rand() % 192),
                             (GLubyte)(64 + rand() % 192));
        }
        // NOTE: the two paths take turns frame by frame, so warm-up and clock drift hit both alike.
        EnginePath engine(device, texture, specs);
        RawPath raw(renderer, rawTexture, specs);
        std::vector<double> engineTimes, rawTimes;
        // This runs 70 frames per count and keeps the last 60.
        for (int frame = 0; frame < kWarmupFrames + kMeasuredFrames; ++frame) {
            double engineMs = timedFrameMs(renderer, engine, frame);
            double rawMs = timedFrameMs(renderer, raw, frame);
            if (frame >= kWarmupFrames) {
                engineTimes.push_back(engineMs);
                rawTimes.push_back(rawMs);
            }
        }
        double engineMs = median(engineTimes);
        double rawMs = median(rawTimes);
        std::printf("sprites=%d engine_ms=%.3f raw_ms=%.3f ratio=%.2f\n", count, engineMs, rawMs,
                    engineMs / rawMs);
        std::fflush(stdout);
        // The pop frees the objects autoreleased for this count. The retained root survives it,
        // and EnginePath's destructor, which runs at the end of this iteration, releases it.
        CCPoolManager::sharedPoolManager()->pop();
    }

    SDL_DestroyTexture(rawTexture);
    CCTextureCache::purgeSharedTextureCache();
    CCRenderDevice::setCurrent(NULL);
    delete device;
    std::remove(discPath.c_str());
    // Cutting "/disc.png" off the path gives the temp folder, which is empty by now and can be
    // removed.
    std::remove(discPath.substr(0, discPath.size() - std::string("/disc.png").size()).c_str());
    return 0;
}
