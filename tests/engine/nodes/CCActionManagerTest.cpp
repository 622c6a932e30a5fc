// Action manager: walk order, finished actions removed in the same step, and removals from inside an
// action's own callback.
#include <string>
#include <vector>

#include "tests/support/HeadlessFixture.h"

USING_NS_CC;
using onetap_test::HeadlessFixture;

namespace {

// Shared log of steps and stops, cleared in SetUp so each test starts empty.
std::vector<std::string> g_steps;

// Logs each step; done after `steps` steps; runs a hook on its first step.
class CountingAction : public CCAction {
public:
    // Autoreleased, so runAction's hold keeps it alive past the current frame.
    static CountingAction* create(const std::string& name, int steps) {
        CountingAction* action = new CountingAction();
        action->m_name = name;
        action->m_left = steps;
        action->autorelease();
        return action;
    }
    // The counter goes down before the hook runs. The hook is copied and cleared before it is
    // called, so it fires on the first step only, even if it removes the node that owns this
    // action.
    void step(float) override {
        g_steps.push_back(m_name);
        --m_left;
        if (onStep) {
            std::function<void()> hook = onStep;
            onStep = nullptr;
            hook();
        }
    }
    // With steps = 1, the action is done after its first step. For example, s1 below is stopped in
    // the same frame it first runs.
    bool isDone() override { return m_left <= 0; }
    // Logs "name.stop" so a test can see whether the manager finished the action with stop().
    void stop() override {
        g_steps.push_back(m_name + ".stop");
        CCAction::stop();
    }
    std::string m_name;
    int m_left = 0;
    std::function<void()> onStep;
};

class ActionManagerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_steps.clear();
        scene = CCScene::create();
        director()->runWithScene(scene);
        stepFrames(1);
    }
    CCNode* addNode() {
        CCNode* node = CCNode::create();
        scene->addChild(node);
        return node;
    }
    CCScene* scene = NULL;
};

typedef std::vector<std::string> Steps;

// second received an action before first did, and its actions come first in the log. s1 finishes
// on its single step and is stopped at once, before s2 steps. f1 and s2 each need two frames.
TEST_F(ActionManagerTest, TargetsInCreationOrderActionsInRunOrderFinishedOnesStopAtOnce) {
    CCNode* first = addNode();
    CCNode* second = addNode();
    second->runAction(CountingAction::create("s1", 1));
    first->runAction(CountingAction::create("f1", 2));
    second->runAction(CountingAction::create("s2", 2));
    stepFrames(1);
    EXPECT_EQ((Steps{"s1", "s1.stop", "s2", "f1"}), g_steps);
    EXPECT_EQ(1u, second->numberOfRunningActions());
    g_steps.clear();
    stepFrames(1);
    EXPECT_EQ((Steps{"s2", "s2.stop", "f1", "f1.stop"}), g_steps);
    EXPECT_EQ(0u, first->numberOfRunningActions());
}

// The hook adds actions to the node being walked and to a later node. Both are expected to step in
// that same walk, right after starter.
TEST_F(ActionManagerTest, ActionsAddedDuringTheWalkAreSteppedInTheSameWalk) {
    CCNode* node = addNode();
    CCNode* later = addNode();
    CountingAction* starter = CountingAction::create("starter", 5);
    starter->onStep = [node, later]() {
        node->runAction(CountingAction::create("sameNode", 5));
        later->runAction(CountingAction::create("laterNode", 5));
    };
    node->runAction(starter);
    stepFrames(1);
    EXPECT_EQ((Steps{"starter", "sameNode", "laterNode"}), g_steps);
}

// The node removes itself on its first step. "after" on the same node never steps, "other" on a
// later node still does, and the Watch destructor shows the node itself was freed.
TEST_F(ActionManagerTest, NodeRemovingItselfFromItsOwnActionIsSafe) {
    CCNode* node = addNode();
    bool deleted = false;
    struct Watch : public CCObject {
        bool* flag;
        ~Watch() override { *flag = true; }
    };
    // new gives the Watch its first reference and setUserObject takes another, so after release()
    // the node is its only owner.
    Watch* watch = new Watch();
    watch->flag = &deleted;
    node->setUserObject(watch);
    watch->release();

    CountingAction* suicidal = CountingAction::create("suicidal", 5);
    suicidal->onStep = [node]() { node->removeFromParentAndCleanup(true); };
    node->runAction(suicidal);
    node->runAction(CountingAction::create("after", 5));
    CCNode* other = addNode();
    other->runAction(CountingAction::create("other", 5));
    stepFrames(1);
    EXPECT_EQ((Steps{"suicidal", "other"}), g_steps); // stopAllActions does not call stop()
    EXPECT_TRUE(deleted);                             // freed once the walk let go of it
}

// Two actions share tag 4. getActionByTag and stopActionByTag both act on a, the one run first,
// and b is found only after a is gone.
TEST_F(ActionManagerTest, StopActionByTagAndGetActionByTagUseTheFirstMatch) {
    CCNode* node = addNode();
    CountingAction* a = CountingAction::create("a", 9);
    CountingAction* b = CountingAction::create("b", 9);
    a->setTag(4);
    b->setTag(4);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(a, node->getActionByTag(4));
    node->stopActionByTag(4);
    EXPECT_EQ(b, node->getActionByTag(4));
    node->stopAction(b);
    EXPECT_EQ(NULL, node->getActionByTag(4));
    stepFrames(1);
    // Nothing is logged, so neither removal called stop() and neither action stepped afterwards.
    EXPECT_TRUE(g_steps.empty());
}

} // namespace
