// Sprites drawn headless: geometry under the full transform, texture rects and flips, colour and
// opacity rules for premultiplied and straight images, draw order, batch nodes.
#include "RenderTestSupport.h"

#include "base/CCPointExtension.h"
#include "nodes/CCLayer.h"
#include "render/CCSprite.h"
#include "render/CCSpriteBatchNode.h"
#include "render/CCSpriteFrame.h"

USING_NS_CC;
class CCSpriteTest : public render_test::RenderTest {};

namespace {

const ccColor4B kRed = {255, 0, 0, 255};
const ccColor4B kGreen = {0, 255, 0, 255};
const ccColor4B kBlue = {0, 0, 255, 255};
const ccColor4B kWhite = {255, 255, 255, 255};

// Left half red, right half green; top half of the right side blue (y = 0 is the image's top row).
CCTexture2D* quadrantTexture() {
    return render_test::makeTexture(40, 20, [](int x, int y) {
        if (x < 20) {
            return kRed;
        }
        return y < 10 ? kBlue : kGreen;
    });
}

} // namespace

TEST_F(CCSpriteTest, RotatedScaledAnchoredSpriteCoversItsTransformedBox) {
    CCNode* root = CCNode::create();
    CCSprite* sprite = CCSprite::createWithTexture(render_test::solidTexture(20, 10, kRed));
    ASSERT_TRUE(sprite != NULL);
    sprite->setPosition(ccp(100, 200));
    sprite->setAnchorPoint(ccp(0, 0.5f)); // left edge centre on the position
    sprite->setScale(2);                  // 40 x 20
    sprite->setRotation(90);              // clockwise: the box now hangs down from the position
    root->addChild(sprite);
    renderFrame(root);

    // Covered: x in [90, 110], y in [160, 200].
    EXPECT_RGB_NEAR(at(100, 195), 255, 0, 0);
    EXPECT_RGB_NEAR(at(92, 165), 255, 0, 0);
    EXPECT_RGB_NEAR(at(108, 162), 255, 0, 0);
    // Where the unrotated sprite would be, and just outside the rotated box.
    EXPECT_RGB_NEAR(at(130, 200), 0, 0, 0);
    EXPECT_RGB_NEAR(at(100, 205), 0, 0, 0);
    EXPECT_RGB_NEAR(at(100, 155), 0, 0, 0);
    EXPECT_RGB_NEAR(at(87, 180), 0, 0, 0);
}

TEST_F(CCSpriteTest, SpriteInsideARotatedParentFollowsTheWholeChain) {
    CCNode* parent = CCNode::create();
    parent->setPosition(ccp(160, 240));
    parent->setRotation(180);
    CCSprite* sprite = CCSprite::createWithTexture(render_test::solidTexture(10, 10, kGreen));
    sprite->setPosition(ccp(50, 0)); // 50 to the right of the parent, turned to 50 left
    parent->addChild(sprite);
    CCNode* root = CCNode::create();
    root->addChild(parent);
    renderFrame(root);

    EXPECT_RGB_NEAR(at(110, 240), 0, 255, 0);
    EXPECT_RGB_NEAR(at(210, 240), 0, 0, 0);
}

TEST_F(CCSpriteTest, TextureRectAndFlipsPickTheRightTexels) {
    struct Case {
        const char* name;
        CCRect rect;
        bool flipX, flipY;
        ccColor4B left, right; // expected at the left and right of the sprite's upper half
    };
    const Case cases[] = {
        {"whole", CCRect(0, 0, 40, 20), false, false, kRed, kBlue},
        {"flipX", CCRect(0, 0, 40, 20), true, false, kBlue, kRed},
        {"flipY", CCRect(0, 0, 40, 20), false, true, kRed, kGreen},
        {"right half", CCRect(20, 0, 20, 20), false, false, kBlue, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCSprite* sprite = CCSprite::createWithTexture(quadrantTexture(), c.rect);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(ccp(10, 10));
        EXPECT_EQ(c.rect.size.width, sprite->getContentSize().width);
        renderFrame(sprite);
        int top = 10 + (int)c.rect.size.height - 3;
        render_test::Pixel left = at(12, top);
        render_test::Pixel right = at(10 + (int)c.rect.size.width - 3, top);
        EXPECT_RGB_NEAR(left, c.left.r, c.left.g, c.left.b);
        EXPECT_RGB_NEAR(right, c.right.r, c.right.g, c.right.b);
    }
}

TEST_F(CCSpriteTest, ColourAndOpacityFollowThePremultipliedRules) {
    // Straight alpha (raw data): blend SRC_ALPHA; premultiplied (a PNG with alpha): blend ONE.
    CCTexture2D* straight = render_test::solidTexture(8, 8, kWhite);
    render_test::writePng(path("white.png"), 8, 8, [](int, int) { return ccc4(255, 255, 255, 255); });
    render_test::writePng(path("halfwhite.png"), 8, 8, [](int, int) { return ccc4(255, 255, 255, 128); });
    CCTexture2D* premultiplied =
        CCTextureCache::sharedTextureCache()->addImage(path("halfwhite.png").c_str());
    ASSERT_TRUE(premultiplied != NULL);
    EXPECT_TRUE(premultiplied->hasPremultipliedAlpha());
    EXPECT_FALSE(straight->hasPremultipliedAlpha());

    CCSprite* a = CCSprite::createWithTexture(straight);
    EXPECT_EQ((GLenum)GL_SRC_ALPHA, a->getBlendFunc().src);
    EXPECT_FALSE(a->isOpacityModifyRGB());
    CCSprite* b = CCSprite::createWithTexture(premultiplied);
    EXPECT_EQ((GLenum)GL_ONE, b->getBlendFunc().src);
    EXPECT_TRUE(b->isOpacityModifyRGB());

    // Tinted and half transparent over black: both give half the tint.
    CCNode* root = CCNode::create();
    a->setColor(ccc3(255, 128, 0));
    a->setOpacity(128);
    a->setPosition(ccp(50, 50));
    root->addChild(a);
    CCSprite* c = CCSprite::create(path("white.png").c_str());
    ASSERT_TRUE(c != NULL);
    c->setColor(ccc3(0, 255, 255));
    c->setOpacity(128);
    c->setPosition(ccp(100, 50));
    root->addChild(c);
    // A half-transparent premultiplied image at full opacity: half white.
    b->setPosition(ccp(150, 50));
    root->addChild(b);
    renderFrame(root);
    EXPECT_RGB_NEAR(at(50, 50), 128, 64, 0);
    EXPECT_RGB_NEAR(at(100, 50), 0, 128, 128);
    EXPECT_RGB_NEAR(at(150, 50), 128, 128, 128);
}

TEST_F(CCSpriteTest, ChildrenDrawByZOrderThenArrival) {
    CCNode* root = CCNode::create();
    CCSprite* red = CCSprite::createWithTexture(render_test::solidTexture(20, 20, kRed));
    CCSprite* green = CCSprite::createWithTexture(render_test::solidTexture(20, 20, kGreen));
    CCSprite* blue = CCSprite::createWithTexture(render_test::solidTexture(20, 20, kBlue));
    for (CCSprite* s : {red, green, blue}) {
        s->setPosition(ccp(100, 100));
    }
    root->addChild(red, 2);
    root->addChild(green, 1);
    root->addChild(blue, 1); // same z as green, arrives later: above green, below red
    renderFrame(root);
    EXPECT_RGB_NEAR(at(100, 100), 255, 0, 0);

    red->setZOrder(0);
    renderFrame(root);
    EXPECT_RGB_NEAR(at(100, 100), 0, 0, 255);

    green->setZOrder(1); // re-ordering gives a new arrival: green is now the later one at z 1
    renderFrame(root);
    EXPECT_RGB_NEAR(at(100, 100), 0, 255, 0);

    root->setVisible(false);
    renderFrame(root);
    EXPECT_RGB_NEAR(at(100, 100), 0, 0, 0);
}

TEST_F(CCSpriteTest, ColourLayerAtHalfOpacityBlendsOverWhatIsBelow) {
    CCNode* root = CCNode::create();
    CCSprite* white = CCSprite::createWithTexture(render_test::solidTexture(100, 100, kWhite));
    white->setAnchorPoint(CCPointZero);
    root->addChild(white);
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 200, 200);
    ASSERT_TRUE(layer != NULL);
    root->addChild(layer);
    renderFrame(root);
    EXPECT_RGB_NEAR(at(50, 50), 255, 127, 127); // over white
    EXPECT_RGB_NEAR(at(150, 150), 128, 0, 0);   // over black
    EXPECT_RGB_NEAR(at(250, 250), 0, 0, 0);     // outside the layer
}

TEST_F(CCSpriteTest, SpriteWithoutImageDrawsAPlainTintedRectOnlyOnceGivenARect) {
    CCSprite* sprite = CCSprite::create();
    ASSERT_TRUE(sprite != NULL);
    EXPECT_TRUE(sprite->getTexture() != NULL);
    EXPECT_EQ(0, sprite->getContentSize().width);
    sprite->setPosition(ccp(60, 60));
    sprite->setColor(ccc3(0, 0, 255));
    renderFrame(sprite);
    EXPECT_RGB_NEAR(at(60, 60), 0, 0, 0);

    sprite->setTextureRect(CCRect(0, 0, 30, 10));
    renderFrame(sprite);
    EXPECT_RGB_NEAR(at(60, 60), 0, 0, 255);
    EXPECT_RGB_NEAR(at(60, 70), 0, 0, 0);
}

TEST_F(CCSpriteTest, DisplayFrameAndSetTextureFollowTheirRules) {
    CCTexture2D* texture = quadrantTexture();
    CCSprite* sprite = CCSprite::createWithTexture(texture, CCRect(0, 0, 20, 20));
    CCTexture2D* other = render_test::solidTexture(64, 64, kGreen);
    sprite->setTexture(other); // keeps the rect
    EXPECT_TRUE(sprite->getTextureRect().equals(CCRect(0, 0, 20, 20)));
    EXPECT_EQ(20, sprite->getContentSize().width);

    CCSpriteFrame* frame =
        CCSpriteFrame::createWithTexture(texture, CCRect(20, 0, 20, 20), false, ccp(2, 0), CCSize(30, 24));
    sprite->setDisplayFrame(frame);
    EXPECT_EQ(texture, sprite->getTexture());
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(30, sprite->getContentSize().width);
    EXPECT_EQ(24, sprite->getContentSize().height);
    // The trimmed rect sits at offset + (original - rect) / 2 from the box's bottom-left.
    EXPECT_FLOAT_EQ(7, sprite->getOffsetPosition().x);
    EXPECT_FLOAT_EQ(2, sprite->getOffsetPosition().y);
}

TEST_F(CCSpriteTest, BatchNodeTakesOnlyItsTextureAndGrowsPastItsCapacity) {
    CCTexture2D* texture = render_test::solidTexture(4, 4, kRed);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 2);
    ASSERT_TRUE(batch != NULL);
    EXPECT_EQ(2u, batch->getCapacity());

    batch->addChild(CCSprite::createWithTexture(render_test::solidTexture(4, 4, kGreen)));
    batch->addChild(CCNode::create());
    EXPECT_EQ(0u, batch->getChildrenCount());

    for (int i = 0; i < 5; ++i) {
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        sprite->setPosition(ccp(10 + 20 * i, 10));
        batch->addChild(sprite);
        EXPECT_EQ(batch, sprite->getBatchNode());
    }
    EXPECT_EQ(5u, batch->getChildrenCount());
    EXPECT_EQ(6u, batch->getCapacity()); // full at 2: (2 + 1) * 4 / 3 = 4; full at 4: 6
    renderFrame(batch);
    EXPECT_RGB_NEAR(at(90, 10), 255, 0, 0);
    EXPECT_LE(m_device->getDrawCallCount(), 1); // one texture and blend: one draw call
}
