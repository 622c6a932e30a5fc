// Touch dispatcher: service order, claiming and swallowing, standard delegates, changes during dispatch,
// and layers registering through the real view path.
#include <functional>
#include <string>
#include <vector>

#include "tests/support/HeadlessFixture.h"

USING_NS_CC;
using onetap_test::HeadlessFixture;

namespace {

// Shared record of every callback as "name.callback", appended by both recorders and layers. SetUp
// clears it and take() drains it.
std::vector<std::string> g_calls;

// A delegate object that records every callback; began claims when `claims` is set.
class Recorder : public CCObject, public CCTouchDelegate {
public:
    // Returned autoreleased; the dispatcher's handlers retain it while registered.
    static Recorder* create(const std::string& name, bool claims = false) {
        Recorder* recorder = new Recorder();
        recorder->m_name = name;
        recorder->m_claims = claims;
        recorder->autorelease();
        return recorder;
    }
    // The return value is the claim. True makes the moved, ended and cancelled phases of this
    // touch come to this delegate.
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        g_calls.push_back(m_name + ".began");
        // Runs during dispatch, so a test can change the registered delegates in the middle of an
        // event.
        if (onBegan) {
            onBegan();
        }
        return m_claims;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { g_calls.push_back(m_name + ".moved"); }
    void ccTouchEnded(CCTouch*, CCEvent*) override { g_calls.push_back(m_name + ".ended"); }
    void ccTouchCancelled(CCTouch*, CCEvent*) override { g_calls.push_back(m_name + ".cancelled"); }
    void ccTouchesBegan(CCSet* touches, CCEvent*) override { record("touchesBegan", touches); }
    void ccTouchesMoved(CCSet* touches, CCEvent*) override { record("touchesMoved", touches); }
    void ccTouchesEnded(CCSet* touches, CCEvent*) override { record("touchesEnded", touches); }
    void ccTouchesCancelled(CCSet* touches, CCEvent*) override { record("touchesCancelled", touches); }

    std::string m_name;
    bool m_claims = false;
    std::function<void()> onBegan;

private:
    // Appends the size of the touch set, for example "standard.touchesMovedx1".
    void record(const char* what, CCSet* touches) {
        g_calls.push_back(m_name + "." + what + "x" + std::to_string(touches->count()));
    }
};

typedef std::vector<std::string> Calls;

class TouchDispatcherTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_calls.clear();
        dispatcher = director()->getTouchDispatcher();
    }
    // Swapping leaves g_calls empty, so each expectation sees only the calls since the previous
    // take.
    Calls take() {
        Calls calls;
        calls.swap(g_calls);
        return calls;
    }
    CCTouchDispatcher* dispatcher = NULL;
};

TEST_F(TouchDispatcherTest, LowerPriorityFirstAndNewestFirstAtEqualPriority) {
    dispatcher->addTargetedDelegate(Recorder::create("p0old"), 0, false);
    dispatcher->addTargetedDelegate(Recorder::create("p5"), 5, false);
    dispatcher->addTargetedDelegate(Recorder::create("pMinus"), -128, false);
    dispatcher->addTargetedDelegate(Recorder::create("p0new"), 0, false);
    tap(100, 100);
    // Priorities run from lowest up (-128, 0, 0, 5), and of the two at 0 the one added later comes
    // first.
    EXPECT_EQ((Calls{"pMinus.began", "p0new.began", "p0old.began", "p5.began"}), take());
}

TEST_F(TouchDispatcherTest, SwallowingClaimerStopsTheTouch) {
    dispatcher->addTargetedDelegate(Recorder::create("passer", true), -10, false); // claims, lets it go on
    dispatcher->addTargetedDelegate(Recorder::create("swallower", true), 0, true);
    dispatcher->addTargetedDelegate(Recorder::create("below"), 10, false);
    dispatcher->addStandardDelegate(Recorder::create("standard"), 0);
    touchDown(0, 10, 10);
    // The passer claims without swallowing, so the swallower sees began too. The swallower stops
    // the touch, so the delegate below and the standard delegate never see any of its phases.
    EXPECT_EQ((Calls{"passer.began", "swallower.began"}), take());
    touchMove(0, 20, 20);
    EXPECT_EQ((Calls{"passer.moved", "swallower.moved"}), take());
    touchUp(0, 20, 20);
    EXPECT_EQ((Calls{"passer.ended", "swallower.ended"}), take());
}

TEST_F(TouchDispatcherTest, OnlyTheClaimerGetsLaterPhasesAndStandardsGetUnclaimedMoves) {
    Recorder* claimer = Recorder::create("claimer", true);
    dispatcher->addTargetedDelegate(Recorder::create("decliner"), -1, true);
    dispatcher->addTargetedDelegate(claimer, 0, true);
    touchDown(0, 10, 10);
    EXPECT_EQ((Calls{"decliner.began", "claimer.began"}), take());

    // A standard delegate added after the began still gets moves of touches nobody swallowed.
    dispatcher->addStandardDelegate(Recorder::create("standard"), 0);
    // The claimer declines touch 1, so no one claims it and it reaches the standard delegate.
    claimer->m_claims = false;
    touchDown(1, 50, 50);
    EXPECT_EQ((Calls{"decliner.began", "claimer.began", "standard.touchesBeganx1"}), take());
    int ids[2] = {0, 1};
    CCPoint a = designToFrame(12, 12);
    CCPoint b = designToFrame(52, 52);
    float xs[2] = {a.x, b.x};
    float ys[2] = {a.y, b.y};
    // One move carries both touches. Touch 0 goes only to its claimer, and the decliner gets
    // nothing. The unclaimed touch 1 reaches the standard delegate as a set of one.
    view()->handleTouchesMove(2, ids, xs, ys);
    EXPECT_EQ((Calls{"claimer.moved", "standard.touchesMovedx1"}), take());
    view()->handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ((Calls{"claimer.ended", "standard.touchesEndedx1"}), take());
}

TEST_F(TouchDispatcherTest, ChangesDuringDispatchApplyAfterTheEvent) {
    Recorder* first = Recorder::create("first");
    Recorder* removed = Recorder::create("removed");
    Recorder* added = Recorder::create("added");
    dispatcher->addTargetedDelegate(first, 0, false);
    dispatcher->addTargetedDelegate(removed, 1, false);
    // Removes one delegate and adds another while began is being dispatched.
    first->onBegan = [this, removed, added]() {
        dispatcher->removeDelegate(removed);
        dispatcher->addTargetedDelegate(added, 2, false);
    };
    tap(10, 10);
    EXPECT_EQ((Calls{"first.began", "removed.began"}), take()); // removed still gets this event

    first->onBegan = nullptr;
    tap(10, 10);
    // On the next event both changes are in place, and added (priority 2) follows first.
    EXPECT_EQ((Calls{"first.began", "added.began"}), take());

    // Re-adding a delegate whose removal is pending only cancels the removal (old priority kept).
    first->onBegan = [this, first]() {
        dispatcher->removeDelegate(first);
        dispatcher->addTargetedDelegate(first, 50, false);
    };
    tap(10, 10);
    take();
    // The handlers are now first and added. first keeps index 0 and priority 0, not 50.
    ASSERT_EQ(2u, dispatcher->getTargetedHandlers().size());
    EXPECT_EQ(first, dynamic_cast<Recorder*>(dispatcher->getTargetedHandlers()[0]->getDelegate()));
    EXPECT_EQ(0, dispatcher->getTargetedHandlers()[0]->getPriority());

    // removeAllDelegates during dispatch is applied last, so it also drops handlers added meanwhile.
    first->onBegan = [this]() {
        // Adds a standard handler, then queues remove-all. Both apply after the event with
        // remove-all last, so the new handler goes too.
        dispatcher->addStandardDelegate(Recorder::create("lateStandard"), 0);
        dispatcher->removeAllDelegates();
    };
    tap(10, 10);
    // added still gets this event because the removal waits until the event is over.
    EXPECT_EQ((Calls{"first.began", "added.began"}), take());
    EXPECT_TRUE(dispatcher->getTargetedHandlers().empty());
    EXPECT_TRUE(dispatcher->getStandardHandlers().empty());
}

TEST_F(TouchDispatcherTest, HandlersRetainTheirDelegates) {
    // Created with new and not autoreleased, so the test owns one reference and releases it at the
    // end.
    Recorder* recorder = new Recorder();
    dispatcher->addTargetedDelegate(recorder, 0, true);
    dispatcher->addStandardDelegate(recorder, 0);       // one delegate may be in both lists
    dispatcher->addTargetedDelegate(recorder, 5, true); // already there: ignored
    CCPoolManager::sharedPoolManager()->pop();          // handlers are made autoreleased
    // The count is one reference held by the test plus one per handler, targeted and standard. The
    // duplicate targeted add created no handler.
    EXPECT_EQ(3u, recorder->retainCount());
    ASSERT_EQ(1u, dispatcher->getTargetedHandlers().size());
    EXPECT_EQ(0, dispatcher->getTargetedHandlers()[0]->getPriority());
    dispatcher->removeDelegate(recorder);
    // Removing the delegate drops it from both lists, leaving only the test's own reference.
    EXPECT_EQ(1u, recorder->retainCount());
    // A null delegate is accepted and ignored.
    dispatcher->removeDelegate(NULL);
    recorder->release();
}

TEST_F(TouchDispatcherTest, SetPriorityResortsBothLists) {
    Recorder* a = Recorder::create("a");
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addTargetedDelegate(Recorder::create("b"), 1, false);
    // Moving a to priority 2 puts it after b at 1, and the next tap follows the new order.
    dispatcher->setPriority(2, a);
    tap(1, 1);
    EXPECT_EQ((Calls{"b.began", "a.began"}), take());
}

// A layer that records its touches and where they landed.
class TouchLayer : public CCLayer {
public:
    static TouchLayer* create(const std::string& name, bool oneByOne) {
        TouchLayer* layer = new TouchLayer();
        layer->m_name = name;
        // init runs before the mode is set; enabling touches defers registration until the layer
        // enters the scene.
        layer->init();
        layer->setTouchMode(oneByOne ? kCCTouchesOneByOne : kCCTouchesAllAtOnce);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Returns false, so it never claims. It stores the location, which the test compares with the
    // tap point in design coordinates.
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        g_calls.push_back(m_name + ".began");
        locations.push_back(touch->getLocation());
        return false;
    }
    void ccTouchesBegan(CCSet*, CCEvent*) override { g_calls.push_back(m_name + ".touchesBegan"); }
    std::string m_name;
    std::vector<CCPoint> locations;
};

TEST_F(TouchDispatcherTest, LayersRegisterOnEnterChildrenBeforeParentAndLeaveOnExit) {
    CCScene* scene = CCScene::create();
    TouchLayer* parent = TouchLayer::create("parent", true);
    TouchLayer* child = TouchLayer::create("child", true);
    parent->addChild(child);
    scene->addChild(parent);
    scene->addChild(TouchLayer::create("standard", false));
    director()->runWithScene(scene);
    tap(100, 100);
    EXPECT_TRUE(take().empty()); // not entered yet

    // One frame enters the scene. The one-by-one layers then get began with the child ahead of the
    // parent, and the all-at-once layer gets the set.
    stepFrames(1);
    tap(100, 200);
    EXPECT_EQ((Calls{"child.began", "parent.began", "standard.touchesBegan"}), take());
    ASSERT_EQ(1u, child->locations.size());
    EXPECT_NEAR(100, child->locations[0].x, 1e-3);
    EXPECT_NEAR(200, child->locations[0].y, 1e-3);

    // Disabling touches on the parent unregisters it while the child stays registered.
    parent->setTouchEnabled(false);
    tap(1, 1);
    EXPECT_EQ((Calls{"child.began", "standard.touchesBegan"}), take());
    // Removing the parent takes the child out of the scene with it, so only the standard layer is
    // left.
    parent->removeFromParent();
    tap(1, 1);
    EXPECT_EQ((Calls{"standard.touchesBegan"}), take());
}

} // namespace
