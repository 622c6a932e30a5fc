// CCMenu and its items driven through the real touch path: what is selected, what is activated.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/HeadlessFixture.h"
#include "cocos2d.h"

USING_NS_CC;
using onetap_test::HeadlessFixture;

namespace {

/** Counts item activations. */
class ActivationCounter : public CCObject {
public:
    // Every item in these tests is bound to this handler. Tests reset count before each gesture,
    // but lastSender is kept, so the check after the loop sees the item from the last gesture that
    // activated.
    void onItem(CCObject* sender) {
        ++count;
        lastSender = sender;
    }
    int count = 0;
    CCObject* lastSender = nullptr;
};

/** A touch gesture in design points: down, optional moves, up. */
struct Gesture {
    // Label handed to SCOPED_TRACE, so a failing case names itself.
    const char* name;
    CCPoint down;
    std::vector<CCPoint> moves;
    CCPoint up;
    // Number of times the item handler should run once the whole gesture, release included, has
    // been played.
    int activations;
};

// The menu sits at the screen centre (320, 480); the 100 x 50 item at (0,0) covers x 270..370,
// y 455..505 in design points, edges included.
class CCMenuTest : public HeadlessFixture {
protected:
    // runWithScene only takes effect on a stepped frame, so the closing stepFrames(1) makes the
    // scene and its menu enter before any touch is sent.
    void SetUp() override {
        HeadlessFixture::SetUp();
        m_scene = CCScene::create();
        director()->runWithScene(m_scene);
        m_item = CCMenuItem::create(&m_counter, menu_selector(ActivationCounter::onItem));
        // With the item at its default (0,0) in a menu at (320, 480), this size gives the 270..370
        // by 455..505 rectangle the gestures are built around.
        m_item->setContentSize(CCSizeMake(100, 50));
        // The item list for CCMenu::create ends with NULL.
        m_menu = CCMenu::create(m_item, NULL);
        m_scene->addChild(m_menu);
        stepFrames(1);
    }

    // Every gesture uses touch id 0, so it must end with touchUp before the next one starts; the
    // frame after the release runs before the caller checks anything.
    void play(const Gesture& gesture) {
        touchDown(0, gesture.down.x, gesture.down.y);
        for (const CCPoint& move : gesture.moves)
            touchMove(0, move.x, move.y);
        touchUp(0, gesture.up.x, gesture.up.y);
        stepFrames(1);
    }

    ActivationCounter m_counter;
    CCScene* m_scene = nullptr;
    CCMenu* m_menu = nullptr;
    CCMenuItem* m_item = nullptr;
};

TEST_F(CCMenuTest, ItemActivatesOnlyWhenTheTouchEndsOnIt) {
    // The near-miss cases sit half a point outside an edge: 269.5 is left of x 270, and 505.5 is
    // above y 505. Both edge taps land on the item because edges count as inside.
    const Gesture gestures[] = {
        {"tap in the middle", ccp(320, 480), {}, ccp(320, 480), 1},
        {"tap on the bottom-left corner", ccp(270, 455), {}, ccp(270, 455), 1},
        {"tap on the top-right corner", ccp(370, 505), {}, ccp(370, 505), 1},
        {"tap just left of the item", ccp(269.5f, 480), {}, ccp(269.5f, 480), 0},
        {"tap just above the item", ccp(320, 505.5f), {}, ccp(320, 505.5f), 0},
        {"press, move off, release off", ccp(320, 480), {ccp(500, 700)}, ccp(500, 700), 0},
        {"press, move off and back, release",
         ccp(320, 480),
         {ccp(500, 700), ccp(330, 470)},
         ccp(330, 470),
         1},
        {"press, move within, release", ccp(320, 480), {ccp(360, 460)}, ccp(360, 460), 1},
        // No hit test at release: without a move event the pressed item is still tracked.
        {"press, release elsewhere without moves", ccp(320, 480), {}, ccp(500, 700), 1},
        {"press off, move onto the item, release", ccp(100, 100), {ccp(320, 480)}, ccp(320, 480), 0},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        // Only the count is reset per case; the item and menu are shared by all cases, so each
        // gesture must leave the item unselected for the next one.
        m_counter.count = 0;
        play(gesture);
        EXPECT_EQ(m_counter.count, gesture.activations);
        // Whether or not the gesture activated the item, the release must always leave it
        // unselected.
        EXPECT_FALSE(m_item->isSelected());
    }
    // The last activating case is "press, move within, release", and the sender it passes must be
    // the item itself.
    EXPECT_EQ(m_counter.lastSender, m_item);
}

// Selection tracks each move: leaving the item unselects it and coming back reselects it. A cancel
// unselects it like a release would, but runs no handler.
TEST_F(CCMenuTest, SelectionFollowsTheTouch) {
    touchDown(0, 320, 480);
    EXPECT_TRUE(m_item->isSelected());
    touchMove(0, 600, 100);
    EXPECT_FALSE(m_item->isSelected());
    touchMove(0, 320, 480);
    EXPECT_TRUE(m_item->isSelected());
    touchCancel(0, 320, 480);
    EXPECT_FALSE(m_item->isSelected());
    EXPECT_EQ(m_counter.count, 0); // a cancelled touch activates nothing
}

TEST_F(CCMenuTest, HiddenOrDisabledThingsTakeNoTouch) {
    struct Case {
        const char* name;
        // A plain function pointer, so each case must be a capture-less lambda.
        void (*prepare)(CCScene*, CCMenu*, CCMenuItem*);
    } cases[] = {
        {"disabled item", [](CCScene*, CCMenu*, CCMenuItem* item) { item->setEnabled(false); }},
        {"invisible item", [](CCScene*, CCMenu*, CCMenuItem* item) { item->setVisible(false); }},
        {"disabled menu", [](CCScene*, CCMenu* menu, CCMenuItem*) { menu->setEnabled(false); }},
        {"invisible menu", [](CCScene*, CCMenu* menu, CCMenuItem*) { menu->setVisible(false); }},
        {"invisible ancestor", [](CCScene* scene, CCMenu*, CCMenuItem*) { scene->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves one flag off, so all five flags are switched back on before the next
        // case applies its own change.
        m_scene->setVisible(true);
        m_menu->setVisible(true);
        m_menu->setEnabled(true);
        m_item->setVisible(true);
        m_item->setEnabled(true);
        c.prepare(m_scene, m_menu, m_item);
        m_counter.count = 0;
        // The gesture's activations field goes unused here, because the count is checked directly
        // against zero below.
        play({c.name, ccp(320, 480), {}, ccp(320, 480), 0});
        EXPECT_EQ(m_counter.count, 0);
    }
}

// The tap at (320, 480) hits the item, so the menu claims the touch and the recorder's began stays
// 0. The tap at (50, 50) misses, the menu declines it, and the recorder's count goes to 1.
TEST_F(CCMenuTest, MenuSwallowsTheTouchesItClaims) {
    // A plain layer underneath (priority 0) sees only the touches the menu does not claim.
    class Recorder : public CCLayer {
    public:
        bool ccTouchBegan(CCTouch*, CCEvent*) override {
            ++began;
            return true;
        }
        int began = 0;
    };
    // new plus init plus autorelease; once the scene adds the layer, the scene holds it.
    Recorder* below = new Recorder();
    below->init();
    below->autorelease();
    // In one-by-one mode, ccTouchBegan is the callback that receives each touch.
    below->setTouchMode(kCCTouchesOneByOne);
    below->setTouchEnabled(true);
    m_scene->addChild(below, -1);

    play({"on the item", ccp(320, 480), {}, ccp(320, 480), 1});
    EXPECT_EQ(below->began, 0);
    play({"off the item", ccp(50, 50), {}, ccp(50, 50), 0});
    EXPECT_EQ(below->began, 1);
}

// While pressed, a label item scales to 1.2, and 0.2 s is long enough for that zoom to settle. Its
// content size is taken from the label, and the label's anchor point is set to zero.
TEST_F(CCMenuTest, LabelItemZoomsWhilePressedAndTakesTheLabelSize) {
    CCLabelTTF* label = CCLabelTTF::create("OK", "Arial", 40);
    ASSERT_NE(label, nullptr);
    CCMenuItemLabel* item =
        CCMenuItemLabel::create(label, &m_counter, menu_selector(ActivationCounter::onItem));
    // The menu sits at (320, 480), so an offset of -300 puts this item's centre at (320, 180),
    // where the touches below land.
    item->setPosition(ccp(0, -300)); // centred at (320, 180)
    m_menu->addChild(item);
    EXPECT_TRUE(item->getContentSize().equals(label->getContentSize()));
    EXPECT_TRUE(label->getAnchorPoint().equals(CCPointZero));

    touchDown(0, 320, 180);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    touchMove(0, 600, 900); // off the item: unselected, zooms back
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    touchUp(0, 600, 900);
    EXPECT_EQ(m_counter.count, 0);

    touchDown(0, 320, 180);
    // Three frames leave the zoom unfinished. The expected scale of 1.0 after the release shows
    // the item is back at full size by the time the handler has run.
    stepFrames(3); // release mid-zoom: the scale snaps back before the handler runs
    touchUp(0, 320, 180);
    EXPECT_EQ(m_counter.count, 1);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

TEST_F(CCMenuTest, DisabledLabelItemShowsTheDisabledColourAndGetsItsOwnBack) {
    CCLabelTTF* label = CCLabelTTF::create("OK", "Arial", 40);
    label->setColor(ccc3(10, 20, 30));
    // Created with no target, so changing the enabled state is all this test exercises.
    CCMenuItemLabel* item = CCMenuItemLabel::create(label);
    item->setEnabled(false);
    // Disabling swaps in (126, 126, 126), and re-enabling must bring back the label's own (10, 20,
    // 30).
    EXPECT_TRUE(ccc3BEqual(label->getColor(), ccc3(126, 126, 126)));
    item->setEnabled(true);
    EXPECT_TRUE(ccc3BEqual(label->getColor(), ccc3(10, 20, 30)));
}

TEST_F(CCMenuTest, SpriteItemShowsTheImageOfItsState) {
    CCSprite* normal = CCSprite::create();
    CCSprite* pressed = CCSprite::create();
    CCSprite* disabled = CCSprite::create();
    normal->setContentSize(CCSizeMake(80, 40));
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, pressed, disabled);
    // The item takes its content size from the normal image; the pressed and disabled sprites keep
    // their default size.
    EXPECT_TRUE(item->getContentSize().equals(CCSizeMake(80, 40)));

    struct Expect {
        bool normal, pressed, disabled;
    };
    // Checks that exactly the given set of the three sprites is visible.
    auto shows = [&](Expect e) {
        return normal->isVisible() == e.normal && pressed->isVisible() == e.pressed &&
               disabled->isVisible() == e.disabled;
    };
    EXPECT_TRUE(shows({true, false, false}));
    item->selected();
    EXPECT_TRUE(shows({false, true, false}));
    item->unselected();
    EXPECT_TRUE(shows({true, false, false}));
    // Disabling shows only the disabled image, even though the item was in the normal state just
    // before.
    item->setEnabled(false);
    EXPECT_TRUE(shows({false, false, true}));
}

TEST_F(CCMenuTest, ImageItemWithMissingFilesIsEmptyNotACrash) {
    // The normal file does not exist and the selected name is empty. The item must still be
    // created, with a null normal image and a zero size.
    CCMenuItemImage* item = CCMenuItemImage::create("no-such-image.png", "", &m_counter,
                                                    menu_selector(ActivationCounter::onItem));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage(), nullptr);
    EXPECT_TRUE(item->getContentSize().equals(CCSizeZero));
}

} // namespace
