// ui widgets in a touch group, driven through the real touch path: who is hit, which events fire,
// what the defaults are.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/HeadlessFixture.h"
#include "TestImages.h"
#include "cocos-ext.h"

USING_NS_CC;
using namespace cocos2d::ui;
using onetap_test::HeadlessFixture;

namespace {

/** Records every touch event with its sender. */
class EventLog : public CCObject {
public:
    // Appends to both vectors at once, so senders[i] sent events[i]. Some tests clear only events,
    // which leaves the two lists out of step.
    void onTouch(CCObject* sender, TouchEventType type) {
        senders.push_back(sender);
        events.push_back(type);
    }
    // Counts how many recorded events equal type. It is 0 when nothing was recorded.
    int count(TouchEventType type) const {
        int n = 0;
        for (TouchEventType event : events)
            n += event == type ? 1 : 0;
        return n;
    }
    std::vector<CCObject*> senders;
    std::vector<TouchEventType> events;
};

/** A button that shows its renderers to the test. */
class ProbeButton : public Button {
public:
    // Follows the usual create pattern of init, then autorelease, so the button lives on only
    // while something, such as a parent or the group, retains it.
    static ProbeButton* create() {
        ProbeButton* button = new ProbeButton();
        button->init();
        button->autorelease();
        return button;
    }
    // Expose the protected normal, pressed and title renderers so tests can check which one is
    // visible and how it is scaled.
    CCSprite* normalRenderer() { return m_pButtonNormalRenderer; }
    CCSprite* pressedRenderer() { return m_pButtonClickedRenderer; }
    CCLabelTTF* titleRenderer() { return m_pTitleRenderer; }
};

/** A plain layer under the group that counts the touches reaching it. */
class LayerBelow : public CCLayer {
public:
    // Returning true claims every touch that reaches this layer, so began counts exactly the
    // touches the group above let through.
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        ++began;
        return true;
    }
    int began = 0;
};

/** Counts the draw calls of one visit. */
class CountingDevice : public CCRenderDevice {
public:
    void beginFrame(const ccColor4B&) override {}
    void endFrame() override {}
    void setViewport(float, float, float, float) override {}
    // Only drawTriangles is counted. The frame and viewport calls do nothing, so draws is the
    // number of triangle batches one visit submits.
    void drawTriangles(CCTexture2D*, const ccV2F_C4B_T2F*, int, const int*, int,
                       const ccBlendFunc&) override {
        ++draws;
    }
    int draws = 0;
};

// The 100 x 60 button sits at the screen centre (320, 480): x 270..370, y 450..510, edges included.
class UIWidgetTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Both images are 100 x 60, and the normal one gives the button its content size and the
        // hit box described above.
        m_normalImage = onetap_test::writeTestPng(dataDir(), "button.png", 100, 60);
        m_pressedImage = onetap_test::writeTestPng(dataDir(), "pressed.png", 100, 60);
        ASSERT_FALSE(m_normalImage.empty());
        m_scene = CCScene::create();
        director()->runWithScene(m_scene);

        m_below = new LayerBelow();
        m_below->init();
        m_below->autorelease();
        // One-by-one mode puts the layer in the same claiming chain as the group, so a touch the
        // group claims never reaches it.
        m_below->setTouchMode(kCCTouchesOneByOne);
        m_below->setTouchEnabled(true);
        m_scene->addChild(m_below);

        m_group = TouchGroup::create();
        m_button = makeButton(ccp(320, 480));
        m_group->addWidget(m_button);
        m_scene->addChild(m_group); // registers after the layer below, so it is asked first
        // One frame lets the director make the new scene current before the first touch is sent.
        stepFrames(1);
    }

    // Every button made here reports to the shared m_log, so tests tell buttons apart by sender.
    ProbeButton* makeButton(const CCPoint& position) {
        ProbeButton* button = ProbeButton::create();
        button->loadTextures(m_normalImage.c_str(), m_pressedImage.c_str(), "");
        button->setPosition(position);
        button->addTouchEventListener(&m_log, toucheventselector(EventLog::onTouch));
        return button;
    }

    std::string m_normalImage;
    std::string m_pressedImage;
    EventLog m_log;
    CCScene* m_scene = nullptr;
    LayerBelow* m_below = nullptr;
    TouchGroup* m_group = nullptr;
    ProbeButton* m_button = nullptr;
};

// Edges count as hits: (270, 450) and (370, 510) are taken, while half a pixel outside is not.
TEST_F(UIWidgetTest, ButtonFiresBeganOncePerPressAndOnlyOnAHit) {
    struct Case {
        const char* name;
        CCPoint point;
        bool hit;
    } cases[] = {
        {"centre", ccp(320, 480), true},           {"bottom-left corner", ccp(270, 450), true},
        {"top-right corner", ccp(370, 510), true}, {"just left", ccp(269.5f, 480), false},
        {"just above", ccp(320, 510.5f), false},   {"far away", ccp(20, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.events.clear();
        int belowBefore = m_below->began;
        tap(c.point.x, c.point.y);
        EXPECT_EQ(m_log.count(TOUCH_EVENT_BEGAN), c.hit ? 1 : 0);
        // The group claims (and swallows) only a touch that hit a widget.
        EXPECT_EQ(m_below->began - belowBefore, c.hit ? 0 : 1);
    }
    // The 100 x 60 content size comes from the normal image and fixes the hit box the cases use.
    EXPECT_TRUE(m_button->getContentSize().equals(CCSizeMake(100, 60)));
}

TEST_F(UIWidgetTest, EventsFollowTheTouch) {
    struct Step {
        enum Kind { Down, Move, Up, Cancel } kind;
        CCPoint point;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<TouchEventType> events;
    } cases[] = {
        {"tap",
         {{Step::Down, ccp(320, 480)}, {Step::Up, ccp(320, 480)}},
         {TOUCH_EVENT_BEGAN, TOUCH_EVENT_ENDED}},
        {"move off and release",
         {{Step::Down, ccp(320, 480)}, {Step::Move, ccp(600, 100)}, {Step::Up, ccp(600, 100)}},
         {TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_CANCELED}},
        {"move off and back, release",
         {{Step::Down, ccp(320, 480)},
          {Step::Move, ccp(600, 100)},
          {Step::Move, ccp(330, 470)},
          {Step::Up, ccp(330, 470)}},
         {TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_MOVED, TOUCH_EVENT_ENDED}},
        {"cancel",
         {{Step::Down, ccp(320, 480)}, {Step::Cancel, ccp(320, 480)}},
         {TOUCH_EVENT_BEGAN, TOUCH_EVENT_CANCELED}},
        {"press elsewhere, move onto it",
         {{Step::Down, ccp(20, 20)}, {Step::Move, ccp(320, 480)}, {Step::Up, ccp(320, 480)}},
         {}},
    };
    // Each case drives touch 0 through its steps and compares the whole event list. Releasing off
    // the button ends in CANCELED, moving back before the release ends in ENDED, and a touch that
    // began off the button yields nothing even if it ends on it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.events.clear();
        m_log.senders.clear();
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Down:
                touchDown(0, step.point.x, step.point.y);
                break;
            case Step::Move:
                touchMove(0, step.point.x, step.point.y);
                break;
            case Step::Up:
                touchUp(0, step.point.x, step.point.y);
                break;
            case Step::Cancel:
                touchCancel(0, step.point.x, step.point.y);
                break;
            }
        }
        EXPECT_EQ(m_log.events, c.events);
        for (CCObject* sender : m_log.senders)
            EXPECT_EQ(sender, m_button);
        // After every sequence the button must have lost focus, whether the touch ended, was
        // cancelled or never began on it.
        EXPECT_FALSE(m_button->isFocused());
    }
}

// Being enabled and being touch-enabled both decide the hit, but visibility does not: an invisible
// button still gets BEGAN. Each case sets all three flags, so no state carries over from the case
// before.
TEST_F(UIWidgetTest, DisabledIsNotHitButInvisibleIs) {
    struct Case {
        const char* name;
        bool enabled, visible, touchEnabled;
        bool hit;
    } cases[] = {
        {"normal", true, true, true, true},
        {"disabled", false, true, true, false},
        {"invisible", true, false, true, true},
        {"touch off", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_button->setEnabled(c.enabled);
        m_button->setVisible(c.visible);
        m_button->setTouchEnabled(c.touchEnabled);
        m_log.events.clear();
        tap(320, 480);
        EXPECT_EQ(m_log.count(TOUCH_EVENT_BEGAN), c.hit ? 1 : 0);
    }
}

TEST_F(UIWidgetTest, DisabledWidgetIsNotDrawn) {
    CountingDevice device;
    // The fixture's device is saved and put back before the checks, so later frames draw to it
    // again.
    CCRenderDevice* previous = CCRenderDevice::current();
    CCRenderDevice::setCurrent(&device);
    m_group->visit();
    int enabledDraws = device.draws;
    m_button->setEnabled(false);
    // Resets the count so the second visit, with the button disabled, is measured on its own.
    device.draws = 0;
    m_group->visit();
    CCRenderDevice::setCurrent(previous);
    EXPECT_GT(enabledDraws, 0);
    EXPECT_EQ(device.draws, 0);
}

// Disabling a parent widget disables its widget children too, and enabling it again brings them
// back.
TEST_F(UIWidgetTest, DisablingAParentDisablesItsWidgetChildren) {
    Widget* parent = Widget::create();
    ProbeButton* child = makeButton(ccp(0, 0));
    parent->addChild(child);
    parent->setEnabled(false);
    EXPECT_FALSE(child->isEnabled());
    parent->setEnabled(true);
    EXPECT_TRUE(child->isEnabled());
}

TEST_F(UIWidgetTest, TopmostWidgetTakesTheTouch) {
    // The new button spans x 290..390, so the tap at 330 falls in both buttons. Both recorded
    // events, BEGAN and ENDED, must come from the later, topmost one.
    ProbeButton* top = makeButton(ccp(340, 480)); // overlaps the first button, added later
    m_group->addWidget(top);
    tap(330, 480);
    ASSERT_EQ(m_log.senders.size(), 2u);
    EXPECT_EQ(m_log.senders[0], top);
    EXPECT_EQ(m_log.senders[1], top);

    // A widget child is asked before its parent.
    m_log.senders.clear();
    // Once the child is added, the first event of the tap must come from the child, not from top,
    // so a child is tested before its parent.
    ProbeButton* inner = makeButton(ccp(0, 0));
    top->addChild(inner);
    tap(340, 480);
    ASSERT_FALSE(m_log.senders.empty());
    EXPECT_EQ(m_log.senders[0], inner);
}

TEST_F(UIWidgetTest, ScaleChangesTheHitArea) {
    m_button->setScale(0.6f); // 60 x 36 around the centre: x 290..350
    m_log.events.clear();
    // 355 is outside the scaled range 290..350 but inside the unscaled 270..370, so only a hit
    // test that honours the scale misses it.
    tap(355, 480);
    EXPECT_EQ(m_log.count(TOUCH_EVENT_BEGAN), 0);
    tap(345, 480);
    EXPECT_EQ(m_log.count(TOUCH_EVENT_BEGAN), 1);
}

// While the button holds focus, the pressed renderer is shown in place of the normal one, and
// releasing brings the normal look back.
TEST_F(UIWidgetTest, PressedLookWhileFocused) {
    touchDown(0, 320, 480);
    EXPECT_TRUE(m_button->isFocused());
    EXPECT_TRUE(m_button->pressedRenderer()->isVisible());
    EXPECT_FALSE(m_button->normalRenderer()->isVisible());
    touchUp(0, 320, 480);
    EXPECT_TRUE(m_button->normalRenderer()->isVisible());
    EXPECT_FALSE(m_button->pressedRenderer()->isVisible());

    // Without a pressed image the normal one grows by 0.1 while pressed.
    ProbeButton* plain = ProbeButton::create();
    // An empty pressed path means there is no pressed texture, so the press is shown by scaling
    // the normal renderer: 1 + 0.1 = 1.1 while held, then 1.0 again.
    plain->loadTextures(m_normalImage.c_str(), "", "");
    plain->setPosition(ccp(100, 100));
    m_group->addWidget(plain);
    touchDown(0, 100, 100);
    EXPECT_TRUE(plain->normalRenderer()->isVisible());
    EXPECT_FLOAT_EQ(plain->normalRenderer()->getScale(), 1.1f);
    touchUp(0, 100, 100);
    EXPECT_FLOAT_EQ(plain->normalRenderer()->getScale(), 1.0f);
}

TEST_F(UIWidgetTest, ButtonTitleDefaultsAndSetters) {
    // Defaults are Helvetica at 12 in white. The setters must reach the same CCLabelTTF the button
    // draws with.
    CCLabelTTF* title = m_button->titleRenderer();
    EXPECT_STREQ(m_button->getTitleFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(m_button->getTitleFontSize(), 12);
    EXPECT_TRUE(ccc3BEqual(title->getColor(), ccWHITE));

    m_button->setTitleText("Go");
    m_button->setTitleFontName("Futura");
    m_button->setTitleFontSize(50);
    m_button->setTitleColor(ccc3(255, 0, 0));
    EXPECT_STREQ(m_button->getTitleText(), "Go");
    EXPECT_STREQ(title->getFontName(), "Futura");
    EXPECT_FLOAT_EQ(title->getFontSize(), 50);
    EXPECT_TRUE(ccc3BEqual(title->getDisplayedColor(), ccc3(255, 0, 0)));
    // Centred on the button: the renderer origin is the button's position.
    EXPECT_TRUE(title->getPosition().equals(CCPointZero));
}

TEST_F(UIWidgetTest, LabelRendersHelvetica12ButReportsThonburi10UntilSet) {
    Label* label = Label::create();
    // The label's first child is the renderer. dynamic_cast gives null if that child is not a
    // CCLabelTTF, and the ASSERT stops there.
    CCLabelTTF* renderer = dynamic_cast<CCLabelTTF*>(label->getChildren()->objectAtIndex(0));
    ASSERT_NE(renderer, nullptr);
    // The label's own getters report Thonburi 10 while its renderer starts at Helvetica 12. After
    // setFontSize, both report 200.
    EXPECT_STREQ(label->getFontName(), "Thonburi");
    EXPECT_EQ(label->getFontSize(), 10);
    EXPECT_STREQ(renderer->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(renderer->getFontSize(), 12);
    EXPECT_TRUE(label->getAnchorPoint().equals(ccp(0.5f, 0.5f)));
    EXPECT_FALSE(label->isTouchEnabled());

    label->setText("6");
    label->setFontName("Arial");
    label->setFontSize(200);
    label->setColor(ccc3(0, 0, 0));
    EXPECT_STREQ(label->getFontName(), "Arial");
    EXPECT_EQ(label->getFontSize(), 200);
    EXPECT_FLOAT_EQ(renderer->getFontSize(), 200);
    EXPECT_TRUE(ccc3BEqual(renderer->getColor(), ccc3(0, 0, 0)));
    // The content size is copied from the renderer, so 200-point text makes the label more than
    // 100 high.
    EXPECT_TRUE(label->getContentSize().equals(renderer->getContentSize()));
    EXPECT_GT(label->getContentSize().height, 100);
}

// Registering the listener leaves the target's retain count unchanged. It is cleared before
// release, so the button keeps no pointer to the freed target.
TEST_F(UIWidgetTest, ListenerTargetIsNotRetained) {
    EventLog* target = new EventLog();
    unsigned int before = target->retainCount();
    m_button->addTouchEventListener(target, toucheventselector(EventLog::onTouch));
    EXPECT_EQ(target->retainCount(), before);
    m_button->addTouchEventListener(nullptr, nullptr);
    target->release();
}

TEST_F(UIWidgetTest, GroupLetsGoOfItsHandlerOnExit) {
    // Once the group leaves the scene its touch handler no longer answers: the tap reaches the
    // layer below, and no widget event fires.
    m_group->removeFromParent();
    int belowBefore = m_below->began;
    tap(320, 480);
    EXPECT_EQ(m_log.count(TOUCH_EVENT_BEGAN), 0);
    EXPECT_EQ(m_below->began - belowBefore, 1);
}

} // namespace
