// Instant actions: when they act, what they pass to callbacks, and what they
// keep alive.
#include "ActionTestSupport.h"

#include "render/CCSprite.h"

#include <functional>

USING_NS_CC;
using onetap_test::ActionTest;
using onetap_test::CallRecorder;

namespace {

struct InstantCase {
    const char* name;
    std::function<void(CCNodeRGBA*)> prepare;
    std::function<CCFiniteTimeAction*()> make;
    std::function<bool(CCNodeRGBA*)> acted; // true once the action has had its effect
};

const InstantCase kInstantCases[] = {
    {"show", [](CCNodeRGBA* n) { n->setVisible(false); }, [] { return CCShow::create(); },
     [](CCNodeRGBA* n) { return n->isVisible(); }},
    {"hide", [](CCNodeRGBA*) {}, [] { return CCHide::create(); },
     [](CCNodeRGBA* n) { return !n->isVisible(); }},
    {"toggle a visible node", [](CCNodeRGBA*) {}, [] { return CCToggleVisibility::create(); },
     [](CCNodeRGBA* n) { return !n->isVisible(); }},
    {"toggle a hidden node", [](CCNodeRGBA* n) { n->setVisible(false); },
     [] { return CCToggleVisibility::create(); }, [](CCNodeRGBA* n) { return n->isVisible(); }},
    {"place", [](CCNodeRGBA*) {}, [] { return CCPlace::create(ccp(7, -3)); },
     [](CCNodeRGBA* n) { return n->getPosition().equals(ccp(7, -3)); }},
};

TEST_F(ActionTest, InstantActionsActAtTheNextStepNotInsideRunAction) {
    for (const InstantCase& c : kInstantCases) {
        SCOPED_TRACE(c.name);
        m_node->setVisible(true);
        m_node->setPosition(CCPointZero);
        c.prepare(m_node);
        m_node->runAction(c.make());
        EXPECT_FALSE(c.acted(m_node)) << "inside runAction";
        frame(1.0f / 60);
        EXPECT_TRUE(c.acted(m_node)) << "after the next step";
        EXPECT_EQ(0u, m_node->numberOfRunningActions());
    }
}

TEST_F(ActionTest, FlipActionsMirrorASpriteAndLeaveOtherNodesAlone) {
    CCSprite* sprite = CCSprite::create();
    m_scene->addChild(sprite);
    sprite->runAction(CCSequence::create(CCFlipX::create(true), CCFlipY::create(true), NULL));
    m_node->runAction(CCFlipX::create(true));
    frame(0.1f);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->isFlipY());
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

TEST_F(ActionTest, CallFuncVariantsPassTheRunningNodeDataAndObject) {
    CCObject* payload = new CCObject();
    m_node->runAction(CCSequence::create(
        CCCallFunc::create(m_recorder, callfunc_selector(CallRecorder::plain)),
        CCCallFuncN::create(m_recorder, callfuncN_selector(CallRecorder::withNode)),
        CCCallFuncND::create(m_recorder, callfuncND_selector(CallRecorder::withNodeAndData), (void*)"nd"),
        CCCallFuncO::create(m_recorder, callfuncO_selector(CallRecorder::withObject), payload), NULL));
    payload->release(); // the call action keeps it alive
    // NOTE: a pair of instants lasts FLT_EPSILON, not 0, so in a chain of instants only the first
    // pair runs in the first step; the rest follow in the next one.
    frame(0.1f);
    EXPECT_EQ(2u, m_recorder->calls.size());
    frame(0.1f);

    ASSERT_EQ(4u, m_recorder->calls.size());
    EXPECT_EQ("plain", m_recorder->calls[0].what);
    EXPECT_EQ("node", m_recorder->calls[1].what);
    EXPECT_EQ("nd", m_recorder->calls[2].what);
    EXPECT_EQ("object", m_recorder->calls[3].what);
    EXPECT_EQ(m_node, m_recorder->lastNode) << "the node running the sequence";
    EXPECT_EQ(payload, m_recorder->lastObject);
}

// Counts its own destruction, to see who keeps it alive.
class Tracked : public CCObject {
public:
    explicit Tracked(bool* destroyed) : m_destroyed(destroyed) {}
    ~Tracked() override { *m_destroyed = true; }
    void touch() { ++touched; }
    int touched = 0;

private:
    bool* m_destroyed;
};

TEST_F(ActionTest, CallFuncRetainsItsTargetUntilTheActionDies) {
    bool destroyed = false;
    Tracked* target = new Tracked(&destroyed);
    CCCallFunc* call = CCCallFunc::create(target, callfunc_selector(Tracked::touch));
    call->retain();
    target->release();
    EXPECT_FALSE(destroyed);
    m_node->runAction(call);
    frame(0.1f);
    EXPECT_EQ(1, target->touched);
    call->release();
    frame(0.1f); // drains the pool: the action dies, and with it the last
                 // reference to the target
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionTest, CallFuncWithoutTargetDoesNothing) {
    m_node->runAction(CCCallFunc::create(NULL, NULL));
    frame(0.1f);
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

// Removes the node it is given from its parent, with cleanup, from inside the
// node's own sequence.
class Remover : public CCObject {
public:
    void removeNode(CCNode* node) {
        node->removeFromParentAndCleanup(true);
        ++removed;
    }
    int removed = 0;
};

TEST_F(ActionTest, NodeRemovedInsideItsOwnSequenceStopsSafely) {
    Remover* remover = new Remover();
    CCNodeRGBA* child = CCNodeRGBA::create();
    child->retain(); // to look at it after its parent let it go
    m_scene->addChild(child);
    child->runAction(CCSequence::create(CCMoveBy::create(0.25f, ccp(5, 0)),
                                        CCCallFuncN::create(remover, callfuncN_selector(Remover::removeNode)),
                                        CCMoveBy::create(0.25f, ccp(5, 0)), NULL));
    frames(4, 0.25f);
    EXPECT_EQ(1, remover->removed);
    EXPECT_TRUE(child->getParent() == NULL);
    EXPECT_FLOAT_EQ(5, child->getPosition().x) << "the rest of the sequence never ran";
    EXPECT_EQ(0u, child->numberOfRunningActions());
    child->release();
    remover->release();
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutOfItsParent) {
    CCNodeRGBA* child = CCNodeRGBA::create();
    child->retain(); // to look at it after its parent let it go
    m_scene->addChild(child);
    child->runAction(CCSequence::create(CCDelayTime::create(0.25f), CCRemoveSelf::create(), NULL));
    frame(0.25f);
    EXPECT_EQ(m_scene, child->getParent());
    frame(0.25f);
    EXPECT_TRUE(child->getParent() == NULL);
    EXPECT_EQ(0u, child->numberOfRunningActions()) << "removed with cleanup";
    child->release();
}

} // namespace
