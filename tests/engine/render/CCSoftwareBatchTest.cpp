// The software renderer's shortcuts draw what the plain triangles draw: translucent colour layers
// blended straight into the frame, scaled images drawn from a kept scaled copy (and never from the
// copy of a texture that is gone), turned images and layers drawn straight into the frame where they
// land (a quad's two halves each blended once).
#include "RenderTestSupport.h"

#include "base/CCPointExtension.h"
#include "nodes/CCLayer.h"
#include "extensions/CCScale9Sprite.h"
#include "render/CCSprite.h"

#include <cmath>
#include <cstdlib>
#include <functional>

USING_NS_CC;

namespace {

class CCSoftwareBatchTest : public render_test::RenderTest {
protected:
    // Pixels of the frame not dimmed as a black dimmer at 125 from (x, y) on, 2000 pixels square,
    // over the background (200, 100, 50) dims them: only and exactly those under it.
    int misdrawnUnderDimmer(float x, float y) const {
        int misdrawn = 0;
        for (int py = 0; py < kFrameH; ++py) {
            for (int px = 0; px < kFrameW; ++px) {
                const bool dimmed =
                    px + 0.5f > x && px + 0.5f < x + 2000 && py + 0.5f > y && py + 0.5f < y + 2000;
                const render_test::Pixel p = at(px, py);
                // 200 * 130 / 255, ...
                const int r = dimmed ? 102 : 200, g = dimmed ? 51 : 100, b = dimmed ? 25 : 50;
                misdrawn += std::abs(p.r - r) > 2 || std::abs(p.g - g) > 2 || std::abs(p.b - b) > 2;
            }
        }
        return misdrawn;
    }
};

ccColor4B halves(int x, int) {
    return x < 4 ? ccc4(255, 0, 0, 255) : ccc4(0, 255, 0, 255);
}

ccColor4B quarters(int x, int y) {
    const ccColor4B colours[4] = {ccc4(255, 0, 0, 255), ccc4(0, 255, 0, 255), ccc4(0, 0, 255, 128),
                                  ccc4(255, 255, 0, 0)};
    return colours[(x < 4 ? 0 : 1) + (y < 4 ? 0 : 2)];
}

// Where a turned image or layer lands: its centre, size in pixels, turn (clockwise, degrees) and
// colour at a point of its own (x right, y down from its top-left corner).
struct Turned {
    float centreX, centreY, w, h, rotation;
    std::function<ccColor4B(float, float)> colourAt;
};

// Pixels (RGBA, y down) that differ by more than 16 levels from the turned thing drawn exactly over
// a background everywhere within a pixel around them: a pixel on an edge may take either side.
int misdrawnPixels(const std::vector<unsigned char>& pixels, int w, int h, const Turned& turned,
                   const ccColor4B& background) {
    const float turn = CC_DEGREES_TO_RADIANS(turned.rotation);
    auto expected = [&](float px, float py) {
        // Unturned into the thing's own axes (y down on screen, so a clockwise turn is positive).
        const float dx = px - turned.centreX, dy = py - turned.centreY;
        const float localX = dx * std::cos(turn) + dy * std::sin(turn) + turned.w / 2;
        const float localY = -dx * std::sin(turn) + dy * std::cos(turn) + turned.h / 2;
        if (localX < 0 || localY < 0 || localX >= turned.w || localY >= turned.h) {
            return background;
        }
        const ccColor4B c = turned.colourAt(localX, localY);
        auto over = [&](int src, int dst) { return (GLubyte)((src * c.a + dst * (255 - c.a) + 127) / 255); };
        return ccc4(over(c.r, background.r), over(c.g, background.g), over(c.b, background.b), 255);
    };
    int misdrawn = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &pixels[((size_t)y * w + x) * 4];
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const ccColor4B e = expected(x + 0.5f + dx, y + 0.5f + dy);
                    matched = std::abs(p[0] - e.r) <= 16 && std::abs(p[1] - e.g) <= 16 &&
                              std::abs(p[2] - e.b) <= 16;
                }
            }
            misdrawn += !matched;
        }
    }
    return misdrawn;
}

} // namespace

TEST_F(CCSoftwareBatchTest, TurnedImagesAndLayersDrawTheirColoursWhereTheyLand) {
    const struct {
        float rotation, scale;
        ccColor3B tint;
        GLubyte opacity;
        bool layer;
    } cases[] = {{30, 12, ccc3(255, 255, 255), 255, false}, {-100, 5.5f, ccc3(255, 128, 0), 160, false},
                 {90, 9, ccc3(255, 255, 255), 255, false},  {45, 0.8f, ccc3(255, 255, 255), 255, false},
                 {20, 1, ccc3(40, 200, 90), 255, true},     {-60, 1, ccc3(200, 40, 90), 100, true}};
    const ccColor4B background = ccc4(30, 60, 90, 255);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        CCNode* root = CCNode::create();
        root->addChild(CCLayerColor::create(background, 320, 480));
        Turned turned;
        turned.rotation = c.rotation;
        if (c.layer) {
            CCLayerColor* layer =
                CCLayerColor::create(ccc4(c.tint.r, c.tint.g, c.tint.b, c.opacity), 150, 90);
            layer->setPosition(ccp(60, 200)); // turns about its middle
            layer->setRotation(c.rotation);
            root->addChild(layer);
            turned = {
                135,        kFrameH - 245.0f,
                150,        90,
                c.rotation, [&](float, float) { return ccc4(c.tint.r, c.tint.g, c.tint.b, c.opacity); }};
        } else {
            CCSprite* sprite = CCSprite::createWithTexture(render_test::makeTexture(8, 8, quarters));
            sprite->setColor(c.tint);
            sprite->setOpacity(c.opacity);
            sprite->setPosition(ccp(150.3f, 230.6f));
            sprite->setScale(c.scale);
            sprite->setRotation(c.rotation);
            root->addChild(sprite);
            const float side = 8 * c.scale;
            turned = {150.3f, kFrameH - 230.6f, side, side, c.rotation, [&, side](float x, float y) {
                          const ccColor4B t = quarters((int)(x / side * 8), (int)(y / side * 8));
                          return ccc4(t.r * c.tint.r / 255, t.g * c.tint.g / 255, t.b * c.tint.b / 255,
                                      t.a * c.opacity / 255);
                      }};
        }
        renderFrame(root);
        EXPECT_EQ(0, misdrawnPixels(m_pixels, kFrameW, kFrameH, turned, background));
    }
}

TEST_F(CCSoftwareBatchTest, ScaledImagesReachingOutOfTheFrameShowTheirTexelsInPlace) {
    // Only the part that shows is handed to SDL; what shows stays where the whole would put it.
    const ccColor4B background = ccc4(30, 60, 90, 255);
    const struct { float x, y; } places[] = {{30.4f, 40.7f}, {300.2f, 470.9f}, {-70, 240}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.x);
        CCNode* root = CCNode::create();
        root->addChild(CCLayerColor::create(background, 320, 480));
        CCTexture2D* texture = render_test::makeTexture(8, 8, quarters);
        texture->setAliasTexParameters();
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        sprite->setPosition(ccp(place.x, place.y));
        sprite->setScale(20.25f);
        root->addChild(sprite);
        const float side = 8 * 20.25f;
        const Turned turned = {
            place.x, kFrameH - place.y,
            side,    side,
            0,       [side](float x, float y) {
                                   return quarters((int)(x / side * 8), (int)(y / side * 8)); }};
        renderFrame(root); // a new size: drawn by SDL, not from a kept copy
        EXPECT_EQ(0, misdrawnPixels(m_pixels, kFrameW, kFrameH, turned, background));
    }
}

TEST_F(CCSoftwareBatchTest, TurnedTranslucentImagesBlendEveryPixelOnce) {
    CCNode* root = CCNode::create();
    root->addChild(CCLayerColor::create(ccc4(200, 100, 50, 255), 320, 480));
    CCSprite* veil = CCSprite::createWithTexture(render_test::solidTexture(10, 10, ccc4(0, 0, 255, 128)));
    veil->setPosition(ccp(160.25f, 240.5f));
    veil->setScale(10.3f);
    veil->setRotation(33);
    root->addChild(veil);
    renderFrame(root);

    // Every pixel is the background or the veil over it once: never twice along the quad's diagonal,
    // never left out inside it.
    const float turn = CC_DEGREES_TO_RADIANS(33), half = 10.3f * 10 / 2;
    int veiled = 0;
    for (int y = 0; y < kFrameH; ++y) {
        for (int x = 0; x < kFrameW; ++x) {
            const render_test::Pixel p = at(x, y);
            // Unturned into the sprite's own axes (it turns clockwise).
            const float dx = x + 0.5f - 160.25f, dy = y + 0.5f - 240.5f;
            const float along = dx * std::cos(turn) - dy * std::sin(turn);
            const float across = dx * std::sin(turn) + dy * std::cos(turn);
            const bool inside = std::fabs(along) < half - 1 && std::fabs(across) < half - 1;
            const bool isVeil =
                std::abs(p.r - 100) <= 2 && std::abs(p.g - 50) <= 2 && std::abs(p.b - 153) <= 2;
            const bool isBackground = p.r == 200 && p.g == 100 && p.b == 50;
            ASSERT_TRUE(isVeil || (isBackground && !inside))
                << x << "," << y << ": " << p.r << " " << p.g << " " << p.b;
            veiled += isVeil;
        }
    }
    EXPECT_NEAR(103 * 103, veiled, 4 * 103);
}

TEST_F(CCSoftwareBatchTest, TranslucentLayersBlendOverWhatIsBelow) {
    ASSERT_EQ("software", m_device->getRendererName());
    CCNode* root = CCNode::create();
    root->addChild(CCLayerColor::create(ccc4(200, 100, 50, 255), 320, 480));
    CCLayerColor* veil = CCLayerColor::create(ccc4(0, 0, 255, 128), 100, 60);
    veil->setPosition(ccp(50, 40));
    root->addChild(veil);
    renderFrame(root);

    EXPECT_RGB_NEAR(at(60, 50), 100, 50, 153); // 200 * 127 / 255, ..., 50 * 127 / 255 + 255 * 128 / 255
    EXPECT_RGB_NEAR(at(149, 99), 100, 50, 153);
    EXPECT_RGB_NEAR(at(150, 50), 200, 100, 50); // just right of the veil
    EXPECT_RGB_NEAR(at(60, 100), 200, 100, 50); // just above it
}

TEST_F(CCSoftwareBatchTest, ScaledAndTintedImagesDrawTheSameFromTheirKeptCopy) {
    const struct {
        float scale;
        ccColor3B tint;
        GLubyte opacity;
    } cases[] = {{10, ccc3(255, 255, 255), 255}, {1, ccc3(200, 100, 50), 128}, {3, ccc3(0, 0, 0), 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        CCNode* root = CCNode::create();
        root->addChild(CCLayerColor::create(ccc4(30, 60, 90, 255), 320, 480));
        CCSprite* sprite = CCSprite::createWithTexture(render_test::makeTexture(8, 8, halves));
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(ccp(20, 20));
        sprite->setScale(c.scale);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        root->addChild(sprite);

        renderFrame(root);
        const std::vector<unsigned char> drawnDirectly = m_pixels;
        renderFrame(root); // the copy is made here, drawn the same two frames running
        renderFrame(root);
        ASSERT_EQ(drawnDirectly.size(), m_pixels.size());
        int differing = 0;
        for (size_t i = 0; i < m_pixels.size(); ++i) {
            differing += std::abs((int)m_pixels[i] - (int)drawnDirectly[i]) > 2;
        }
        EXPECT_EQ(0, differing);
    }
    CCNode* root = CCNode::create();
    CCSprite* sprite = CCSprite::createWithTexture(render_test::makeTexture(8, 8, halves));
    sprite->setAnchorPoint(CCPointZero);
    sprite->setPosition(ccp(20, 20));
    sprite->setScale(10); // 80 x 80
    root->addChild(sprite);
    for (int frame = 0; frame < 3; ++frame) {
        renderFrame(root);
    }
    EXPECT_RGB_NEAR(at(30, 60), 255, 0, 0);
    EXPECT_RGB_NEAR(at(90, 60), 0, 255, 0);

    // A new texture in place of the old one never shows the old one's copy.
    CCPoolManager::sharedPoolManager()->pop(); // the sprite, its texture and the root go
    root = CCNode::create();
    CCSprite* blue = CCSprite::createWithTexture(render_test::solidTexture(8, 8, ccc4(0, 0, 255, 255)));
    blue->setAnchorPoint(CCPointZero);
    blue->setPosition(ccp(20, 20));
    blue->setScale(10);
    root->addChild(blue);
    for (int frame = 0; frame < 3; ++frame) {
        renderFrame(root);
        EXPECT_RGB_NEAR(at(30, 60), 0, 0, 255);
    }
}

TEST_F(CCSoftwareBatchTest, LongThinTurnedImagesDrawWhole) {
    CCNode* root = CCNode::create();
    CCSprite* line = CCSprite::createWithTexture(render_test::solidTexture(4, 200, ccc4(255, 255, 255, 255)));
    line->setAnchorPoint(ccp(0.5f, 0));
    line->setPosition(ccp(100, 100));
    line->setRotation(40); // clockwise from straight up
    root->addChild(line);
    renderFrame(root);

    const float radians = CC_DEGREES_TO_RADIANS(40);
    for (int along = 5; along < 200; along += 15) {
        SCOPED_TRACE(along);
        const int x = (int)std::lround(100 + along * std::sin(radians));
        const int y = (int)std::lround(100 + along * std::cos(radians));
        EXPECT_RGB_NEAR(at(x, y), 255, 255, 255);
        EXPECT_RGB_NEAR(at(x + 8, y), 0, 0, 0);
    }
}

TEST_F(CCSoftwareBatchTest, ScaledImagesBlendNeighbouringTexelsUnlessAliased) {
    // Columns of two kinds, drawn at half size: each pixel's point falls halfway between a texel of
    // each kind. Filtered, as GL does, the two are blended with their colours weighted by their
    // alpha (a clear texel fades the colour, never darkens it), then tinted; aliased, the pixel takes
    // one.
    const ccColor4B red = ccc4(255, 0, 0, 255), green = ccc4(0, 255, 0, 255), clear = ccc4(0, 0, 0, 0);
    const ccColor3B white = ccc3(255, 255, 255);
    const struct {
        const char* name;
        ccColor4B first, other;
        ccColor3B tint;
        bool aliased;
        ccColor4B expected; // at the middle of the image, over blue; a = 0: red, or the other kind
    } cases[] = {{"red and green", red, green, white, false, ccc4(128, 128, 0, 255)},
                 {"red and green tinted", red, green, ccc3(255, 128, 0), false, ccc4(128, 64, 0, 255)},
                 {"red and clear", red, clear, white, false, ccc4(128, 0, 127, 255)},
                 {"red and clear tinted", red, clear, ccc3(128, 255, 255), false, ccc4(64, 0, 127, 255)},
                 {"all clear", clear, clear, white, false, ccc4(0, 0, 255, 255)},
                 {"aliased", red, green, white, true, ccc4(0, 0, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCNode* root = CCNode::create();
        root->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), 320, 480));
        const ccColor4B first = c.first, other = c.other;
        CCTexture2D* texture =
            render_test::makeTexture(32, 16, [&](int x, int) { return x % 2 == 0 ? first : other; });
        if (c.aliased) {
            texture->setAliasTexParameters();
        }
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        sprite->setColor(c.tint);
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(ccp(40, 40));
        sprite->setScale(0.5f);
        root->addChild(sprite);
        for (int frame = 0; frame < 3; ++frame) { // drawn from the texels, then from a kept copy
            SCOPED_TRACE(frame);
            renderFrame(root);
            const render_test::Pixel p = at(47, 43);
            if (c.expected.a != 0) {
                EXPECT_RGB_NEAR(p, c.expected.r, c.expected.g, c.expected.b);
            } else {
                EXPECT_TRUE((p.r == 255 && p.g == 0) || (p.r == 0 && p.g == 255)) << p.r << " " << p.g;
            }
        }
    }
}

TEST_F(CCSoftwareBatchTest, DimmersFarLargerThanTheFrameDimEveryPixelOnce) {
    // The message box's dimmer: a 9-slice of a black image, 2000 points square, at opacity 125,
    // here placed so that its lower-left corner and the slices' seams fall inside the frame.
    const struct { float x, y; } corners[] = {{50, 60}, {-1700, -1500}, {-900.5f, -700.25f}};
    for (const auto& corner : corners) {
        SCOPED_TRACE(corner.x);
        CCNode* root = CCNode::create();
        root->addChild(CCLayerColor::create(ccc4(200, 100, 50, 255), 320, 480));
        extension::CCScale9Sprite* dimmer = extension::CCScale9Sprite::create("black.png");
        ASSERT_TRUE(dimmer != NULL);
        dimmer->setOpacity(125);
        dimmer->setPreferredSize(CCSizeMake(2000, 2000));
        dimmer->setAnchorPoint(CCPointZero);
        dimmer->setPosition(ccp(corner.x, corner.y));
        root->addChild(dimmer);
        for (int frame = 0; frame < 3; ++frame) { // drawn from the texels, then from a kept copy
            SCOPED_TRACE(frame);
            renderFrame(root);
            EXPECT_EQ(0, misdrawnUnderDimmer(corner.x, corner.y));
        }
    }
}

TEST_F(CCSoftwareBatchTest, ImagesDrawnTintedByShowTheirOwnColoursAfterwards) {
    // Added light goes to SDL, which tints a rectangle through the texture and leaves the tint on
    // it; the same image drawn untinted afterwards, reaching out of the frame, shows white again.
    CCNode* root = CCNode::create();
    CCSprite* sprite = CCSprite::createWithTexture(render_test::solidTexture(8, 8, ccc4(255, 255, 255, 255)));
    const ccBlendFunc added = {GL_ONE, GL_ONE};
    sprite->setBlendFunc(added);
    sprite->setPosition(ccp(100, 100));
    sprite->setColor(ccc3(0, 0, 0));
    root->addChild(sprite);
    renderFrame(root);
    EXPECT_RGB_NEAR(at(100, 100), 0, 0, 0);

    sprite->setColor(ccc3(255, 255, 255));
    sprite->setScale(100); // 800 x 800 about (100, 100)
    renderFrame(root);
    EXPECT_RGB_NEAR(at(100, 100), 255, 255, 255);
    EXPECT_RGB_NEAR(at(300, 400), 255, 255, 255);
}
