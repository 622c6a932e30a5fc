// The software renderer's shortcuts draw what the plain triangles draw: translucent colour layers
// blended straight into the frame, scaled images drawn from a kept scaled copy (and never from the
// copy of a texture that is gone), long thin turned images cut into pieces.
#include "RenderTestSupport.h"

#include "base/CCPointExtension.h"
#include "nodes/CCLayer.h"
#include "render/CCSprite.h"

#include <cmath>
#include <cstdlib>

USING_NS_CC;

namespace {

class CCSoftwareBatchTest : public render_test::RenderTest {};

ccColor4B halves(int x, int) {
    return x < 4 ? ccc4(255, 0, 0, 255) : ccc4(0, 255, 0, 255);
}

} // namespace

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
