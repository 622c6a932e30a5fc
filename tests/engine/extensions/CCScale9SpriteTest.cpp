// Nine-slice geometry at several sizes, cap insets, and colour/opacity reaching the slices only.
#include <gtest/gtest.h>

#include "tests/support/HeadlessFixture.h"
#include "TestImages.h"
#include "cocos-ext.h"

USING_NS_CC;
USING_NS_CC_EXT;
using onetap_test::HeadlessFixture;

namespace {

// Slice indices as the tests pass them to getSlice: rows from the bottom up, each read left to
// right, so BottomLeft is 0, Centre is 4 and TopRight is 8.
enum { BottomLeft, Bottom, BottomRight, Left, Centre, Right, TopLeft, Top, TopRight };

class CCScale9SpriteTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // 30 x 60: with default insets every slice is 10 x 20.
        m_image = onetap_test::writeTestPng(dataDir(), "panel.png", 30, 60);
        ASSERT_FALSE(m_image.empty());
    }

    std::string m_image;
};

// Checks one slice's placement in the sprite's local space. Because each slice must be anchored at
// its bottom-left corner, the position is that corner and the scales are how far the slice is
// stretched. The ASSERT on a missing slice only leaves this helper, so the calling test keeps
// going.
void expectSlice(CCScale9Sprite* sprite, int index, CCPoint position, float scaleX, float scaleY) {
    SCOPED_TRACE(index);
    CCSprite* slice = sprite->getSlice(index);
    ASSERT_NE(slice, nullptr);
    EXPECT_NEAR(slice->getPosition().x, position.x, 1e-4);
    EXPECT_NEAR(slice->getPosition().y, position.y, 1e-4);
    EXPECT_NEAR(slice->getScaleX(), scaleX, 1e-5);
    EXPECT_NEAR(slice->getScaleY(), scaleY, 1e-5);
    EXPECT_TRUE(slice->getAnchorPoint().equals(CCPointZero));
}

TEST_F(CCScale9SpriteTest, SlicesStretchToThePreferredSize) {
    struct Case {
        CCSize size;
        float horizontal; // stretch of the centre column
        float vertical;   // stretch of the centre row
    } cases[] = {
        {CCSizeMake(30, 60), 1, 1},     // natural size
        {CCSizeMake(100, 200), 8, 8},   // (100 - 20) / 10, (200 - 40) / 20
        {CCSizeMake(130, 60), 11, 1},   // wider only
        {CCSizeMake(20, 40), 0, 0},     // corners only
        {CCSizeMake(10, 30), -1, -0.5}, // smaller than the corners: mirrored overlap
    };
    CCScale9Sprite* sprite = CCScale9Sprite::create(m_image.c_str());
    ASSERT_NE(sprite, nullptr);
    // Before any preferred size is set, the content size is the image's own 30 x 60, and the
    // anchor is the centre.
    EXPECT_TRUE(sprite->getContentSize().equals(CCSizeMake(30, 60)));
    EXPECT_TRUE(sprite->getAnchorPoint().equals(ccp(0.5f, 0.5f)));

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
        // The same sprite is resized case after case, and every expectation is absolute, so each
        // resize must be worked out again from the insets and must not build on the size before
        // it.
        sprite->setPreferredSize(c.size);
        EXPECT_TRUE(sprite->getContentSize().equals(c.size));
        EXPECT_TRUE(sprite->getPreferredSize().equals(c.size));
        // The right column starts after the 10-wide left column plus the stretched centre. For 100
        // x 200: right = 10 + 10 * 8 = 90 and top = 20 + 20 * 8 = 180, which leaves 10 and 20 for
        // the far corners. For 10 x 30: right = 0 and top = 10.
        float right = 10 + 10 * c.horizontal;
        float top = 20 + 20 * c.vertical;
        expectSlice(sprite, BottomLeft, ccp(0, 0), 1, 1);
        expectSlice(sprite, Bottom, ccp(10, 0), c.horizontal, 1);
        expectSlice(sprite, BottomRight, ccp(right, 0), 1, 1);
        expectSlice(sprite, Left, ccp(0, 20), 1, c.vertical);
        expectSlice(sprite, Centre, ccp(10, 20), c.horizontal, c.vertical);
        expectSlice(sprite, Right, ccp(right, 20), 1, c.vertical);
        expectSlice(sprite, TopLeft, ccp(0, top), 1, 1);
        expectSlice(sprite, Top, ccp(10, top), c.horizontal, 1);
        expectSlice(sprite, TopRight, ccp(right, top), 1, 1);
    }
}

TEST_F(CCScale9SpriteTest, CapInsetsPickTheCentreFromTheTopLeft) {
    // Insets (5, 10, 20, 30) of a 30 x 60 image: columns 5 | 20 | 5, rows (top down) 10 | 30 | 20.
    CCScale9Sprite* sprite = CCScale9Sprite::create(m_image.c_str(), CCRectZero, CCRectMake(5, 10, 20, 30));
    ASSERT_NE(sprite, nullptr);
    // Texture rects are in image coordinates with y growing downwards, so the inset origin (5, 10)
    // counts from the top-left, and the bottom row starts at 10 + 30 = 40.
    struct Case {
        int slice;
        CCRect textureRect;
    } cases[] = {
        {TopLeft, CCRectMake(0, 0, 5, 10)},     {Top, CCRectMake(5, 0, 20, 10)},
        {Centre, CCRectMake(5, 10, 20, 30)},    {Right, CCRectMake(25, 10, 5, 30)},
        {BottomLeft, CCRectMake(0, 40, 5, 20)}, {BottomRight, CCRectMake(25, 40, 5, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slice);
        EXPECT_TRUE(sprite->getSlice(c.slice)->getTextureRect().equals(c.textureRect));
    }
    sprite->setPreferredSize(CCSizeMake(50, 100)); // centre (50 - 10) / 20 = 2, (100 - 30) / 30
    // Centre sits above the 20-high bottom row, next to the 5-wide left column, and is stretched
    // 70 / 30 high. TopRight lands at x = 50 - 5 = 45 and y = 100 - 10 = 90.
    expectSlice(sprite, Centre, ccp(5, 20), 2, 70.0f / 30);
    expectSlice(sprite, TopRight, ccp(45, 90), 1, 1);
}

// A plain sprite added by the caller must stay at full opacity and white. This shows that colour
// and opacity go to the nine slices and not to every child.
TEST_F(CCScale9SpriteTest, ColourAndOpacityReachTheSlicesOnly) {
    CCScale9Sprite* sprite = CCScale9Sprite::create(m_image.c_str());
    CCSprite* extra = CCSprite::create(m_image.c_str());
    sprite->addChild(extra);

    sprite->setOpacity(125);
    sprite->setColor(ccc3(10, 20, 30));
    EXPECT_EQ(sprite->getOpacity(), 125);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(sprite->getSlice(i)->getOpacity(), 125);
        EXPECT_TRUE(ccc3BEqual(sprite->getSlice(i)->getColor(), ccc3(10, 20, 30)));
    }
    EXPECT_EQ(extra->getOpacity(), 255);
    EXPECT_TRUE(ccc3BEqual(extra->getColor(), ccWHITE));
}

TEST_F(CCScale9SpriteTest, FadeActionsFadeTheSlices) {
    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    CCScale9Sprite* sprite = CCScale9Sprite::create(m_image.c_str());
    scene->addChild(sprite);
    sprite->runAction(CCFadeOut::create(0.5f));
    stepSeconds(0.6f);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(sprite->getSlice(Centre)->getOpacity(), 0);
}

// The factory that takes a file path and the one that takes a sprite-frame name both return null
// when the image cannot be found.
TEST_F(CCScale9SpriteTest, MissingImageGivesNull) {
    EXPECT_EQ(CCScale9Sprite::create("no-such-panel.png"), nullptr);
    EXPECT_EQ(CCScale9Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
}

} // namespace
