// Timing of combined actions (sequence, spawn, repeat, repeat-forever) and of
// moves that stack, stepped through the real action manager with frames of a
// fixed dt.
#include "ActionTestSupport.h"

#include <gmock/gmock.h>

USING_NS_CC;
using onetap_test::ActionTest;
using onetap_test::CallRecorder;

namespace {

// Collects the recorded call names in call order, so a whole run of callbacks can be checked in
// one assertion.
std::vector<std::string> namesOf(const CallRecorder& r) {
    std::vector<std::string> names;
    for (const CallRecorder::Call& c : r.calls) {
        names.push_back(c.what);
    }
    return names;
}

// ---------------------------------------------------------------- sequence

TEST_F(ActionTest, SequenceCallbackRunsInTheStepTheMoveReachesItsEnd) {
    m_node->runAction(CCSequence::create(CCMoveBy::create(0.5f, ccp(40, 0)), m_recorder->mark("end"), NULL));
    frames(2, 0.25f); // t = 0, then half-way
    EXPECT_TRUE(m_recorder->calls.empty());
    // The third frame brings elapsed time to 0.5: the move ends and the callback runs in this same
    // step, already seeing x = 40, and nothing is left running.
    frame(0.25f);
    ASSERT_EQ(1u, m_recorder->calls.size());
    EXPECT_FLOAT_EQ(40, m_recorder->calls[0].pos.x) << "the move has already reached its end";
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

// An instant at the head of a sequence still waits for the first frame; runAction only schedules
// it.
TEST_F(ActionTest, SequenceCallbackAtTheStartRunsInTheFirstStep) {
    m_node->runAction(
        CCSequence::create(m_recorder->mark("start"), CCMoveBy::create(0.5f, ccp(40, 0)), NULL));
    EXPECT_TRUE(m_recorder->calls.empty()) << "nothing runs inside runAction";
    frame(0.25f);
    EXPECT_EQ(std::vector<std::string>{"start"}, namesOf(*m_recorder));
}

struct JumpOverCase {
    const char* name;
    // The first dt of each case is spent on the step that starts the action at t = 0; the rest
    // must cover the 1 s of moves: one 100 s frame, eleven 0.1 s frames (1.1 s), or two 0.75 s
    // frames that each cross a child boundary.
    std::vector<float> dts; // frames after the run
};

const JumpOverCase kJumpOverCases[] = {
    {"one huge frame", {0.25f, 100}},
    {"frames shorter than the children",
     {0.25f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
    {"frames longer than a child", {0.25f, 0.75f, 0.75f}},
};

TEST_F(ActionTest, SequenceCompletesEveryChildInOrderAndEachInstantOnce) {
    for (const JumpOverCase& c : kJumpOverCases) {
        SCOPED_TRACE(c.name);
        // The fixture node and recorder live across cases, so each case resets them; the previous
        // case's sequence has already finished, as its last assertion checks.
        m_node->setPosition(CCPointZero);
        m_recorder->calls.clear();
        m_node->runAction(CCSequence::create(m_recorder->mark("a"), CCMoveBy::create(0.5f, ccp(10, 0)),
                                             m_recorder->mark("b"), CCMoveBy::create(0.5f, ccp(0, 10)),
                                             m_recorder->mark("c"), NULL));
        for (float dt : c.dts) {
            frame(dt);
        }
        ASSERT_EQ((std::vector<std::string>{"a", "b", "c"}), namesOf(*m_recorder));
        // The positions at each call prove the order: b comes after the x move and before the y
        // move, c after both.
        EXPECT_FLOAT_EQ(0, m_recorder->calls[0].pos.x);
        EXPECT_FLOAT_EQ(10, m_recorder->calls[1].pos.x);
        EXPECT_FLOAT_EQ(0, m_recorder->calls[1].pos.y);
        EXPECT_FLOAT_EQ(10, m_recorder->calls[2].pos.y);
        EXPECT_EQ(0u, m_node->numberOfRunningActions());
    }
}

// The move-to reads its start when the delay ends, not when the sequence is built; the node moved
// to 50 during the delay runs 50 to 100, so at 0.75 s it is at 75.
TEST_F(ActionTest, SequenceChildTakesItsStartWhenFirstReached) {
    m_node->runAction(
        CCSequence::create(CCDelayTime::create(0.5f), CCMoveTo::create(0.5f, ccp(100, 0)), NULL));
    frame(0.25f);
    m_node->setPosition(ccp(50, 0)); // before the move-to is reached
    frames(3, 0.25f);                // t = 0.75: half of the move
    EXPECT_FLOAT_EQ(75, m_node->getPosition().x);
    frame(0.25f);
    EXPECT_FLOAT_EQ(100, m_node->getPosition().x);
}

TEST_F(ActionTest, SequenceOfOneActionRunsIt) {
    m_node->runAction(CCSequence::create(CCMoveBy::create(0.5f, ccp(20, 0)), NULL));
    frames(3, 0.25f);
    EXPECT_FLOAT_EQ(20, m_node->getPosition().x);
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

TEST_F(ActionTest, SequenceFromAnArrayMatchesTheListForm) {
    CCArray* actions = CCArray::create();
    actions->addObject(CCMoveBy::create(0.5f, ccp(20, 0)));
    actions->addObject(m_recorder->mark("end"));
    CCSequence* sequence = CCSequence::create(actions);
    ASSERT_TRUE(sequence != NULL);
    // 0.5 is the move's 0.5 plus the instant's 0; an empty array gives no sequence at all.
    EXPECT_FLOAT_EQ(0.5f, sequence->getDuration());
    m_node->runAction(sequence);
    frames(3, 0.25f);
    ASSERT_EQ(1u, m_recorder->calls.size());
    EXPECT_FLOAT_EQ(20, m_recorder->calls[0].pos.x);
    EXPECT_TRUE(CCSequence::create(CCArray::create()) == NULL);
}

// ---------------------------------------------------------------- spawn

TEST_F(ActionTest, SpawnRunsChildrenTogetherAndPadsTheShorter) {
    // The spawn lasts as long as its longest child, 1 s; the 0.5 s rotation ends half-way and
    // holds 90 while the move goes on through 50, 75, 100, and the instant runs once, in the first
    // step.
    CCSpawn* spawn = CCSpawn::create(CCMoveBy::create(1, ccp(100, 0)), CCRotateBy::create(0.5f, 90),
                                     m_recorder->mark("start"), NULL);
    EXPECT_FLOAT_EQ(1, spawn->getDuration());
    m_node->runAction(spawn);
    frame(0.25f);
    EXPECT_EQ(std::vector<std::string>{"start"}, namesOf(*m_recorder));
    frames(2, 0.25f); // t = 0.5: the rotation is over
    EXPECT_FLOAT_EQ(50, m_node->getPosition().x);
    EXPECT_FLOAT_EQ(90, m_node->getRotation());
    frame(0.25f);
    EXPECT_FLOAT_EQ(75, m_node->getPosition().x);
    EXPECT_FLOAT_EQ(90, m_node->getRotation());
    frame(0.25f);
    EXPECT_FLOAT_EQ(100, m_node->getPosition().x);
    EXPECT_EQ(1u, m_recorder->calls.size());
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

// ---------------------------------------------------------------- repeat

TEST_F(ActionTest, RepeatRestartsTheInnerActionSoMoveToRereadsItsStart) {
    // The second loop starts the move-to again from where the first left the node, 100, so it has
    // no distance left to cover.
    m_node->runAction(CCRepeat::create(CCMoveTo::create(0.5f, ccp(100, 0)), 2));
    frames(3, 0.25f); // end of loop 1
    EXPECT_FLOAT_EQ(100, m_node->getPosition().x);
    frame(0.25f); // half of loop 2: starts at 100, so it stays there
    EXPECT_FLOAT_EQ(100, m_node->getPosition().x);
    frame(0.25f);
    EXPECT_FLOAT_EQ(100, m_node->getPosition().x);
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

struct RepeatCase {
    const char* name;
    float dt;
    // Total frames, the first of which only starts the action at t = 0.
    int frames;
};

// Each case needs 1.5 s after the starting frame: 13 x 0.125 = 1.625, 5 x 0.375 = 1.875 with
// frames ending mid-loop, or one 10 s frame.
const RepeatCase kRepeatCases[] = {
    {"frames inside the loops", 0.125f, 14},
    {"frames across loop ends", 0.375f, 6},
    {"one huge frame", 10, 2},
};

TEST_F(ActionTest, RepeatCompletesEachLoop) {
    for (const RepeatCase& c : kRepeatCases) {
        SCOPED_TRACE(c.name);
        m_node->setPosition(CCPointZero);
        m_recorder->calls.clear();
        // 3 loops of 0.5 s: move by 10, then a call.
        m_node->runAction(CCRepeat::create(
            CCSequence::create(CCMoveBy::create(0.5f, ccp(10, 0)), m_recorder->mark("loop"), NULL), 3));
        frames(c.frames, c.dt);
        EXPECT_FLOAT_EQ(30, m_node->getPosition().x);
        ASSERT_EQ(3u, m_recorder->calls.size());
        // Each loop's callback sees that loop's move complete (10, 20, 30), even when one frame
        // spans several loops.
        EXPECT_FLOAT_EQ(10, m_recorder->calls[0].pos.x);
        EXPECT_FLOAT_EQ(20, m_recorder->calls[1].pos.x);
        EXPECT_FLOAT_EQ(30, m_recorder->calls[2].pos.x);
        EXPECT_EQ(0u, m_node->numberOfRunningActions());
    }
}

// The instant has zero duration, yet all three repetitions are expected within three frames, after
// which the repeat is removed.
TEST_F(ActionTest, RepeatOfAnInstantRunsItNTimes) {
    m_node->runAction(CCRepeat::create(m_recorder->mark("x"), 3));
    frames(3, 0.25f);
    EXPECT_EQ((std::vector<std::string>{"x", "x", "x"}), namesOf(*m_recorder));
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

// After the starting frame, a 0.75 s frame that crosses the 1 s loop end finishes loop 1 at 100
// and goes 0.25 s into loop 2, so the third reading is 150, not 100.
TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextLoop) {
    m_node->runAction(CCRepeatForever::create(CCMoveBy::create(1, ccp(100, 0))));
    frame(0.75f);
    // Each later frame moves 75 points, whether or not it crosses the end of a
    // loop.
    for (int i = 1; i <= 6; ++i) {
        frame(0.75f);
        EXPECT_FLOAT_EQ(75 * i, m_node->getPosition().x) << "frame " << i + 1;
    }
    EXPECT_EQ(1u, m_node->numberOfRunningActions());
}

TEST_F(ActionTest, RepeatForeverOfASequenceRunsItsCallbackOncePerLoop) {
    m_node->runAction(CCRepeatForever::create(
        CCSequence::create(CCDelayTime::create(0.5f), m_recorder->mark("tick"), NULL)));
    // One starting frame, then 8 x 0.25 = 2 s, which is four 0.5 s loops and so four ticks.
    frames(1 + 8, 0.25f); // 2 s after the first step
    EXPECT_EQ(4u, m_recorder->calls.size());
}

// ---------------------------------------------------------------- stacking

TEST_F(ActionTest, TwoMovesOnOneNodeAddUp) {
    // Each move adds its own delta to the current position, so at t = 0.5 x = 50 + 15 = 65 and y =
    // 25, and at the end 130 and 50.
    m_node->runAction(CCMoveBy::create(1, ccp(100, 0)));
    m_node->runAction(CCMoveBy::create(1, ccp(30, 50)));
    frames(3, 0.25f);
    EXPECT_FLOAT_EQ(65, m_node->getPosition().x);
    EXPECT_FLOAT_EQ(25, m_node->getPosition().y);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(130, m_node->getPosition().x);
    EXPECT_FLOAT_EQ(50, m_node->getPosition().y);
}

TEST_F(ActionTest, TwoMoveTosToOnePointStartedHalfWayOvershoot) {
    const CCPoint p = ccp(100, 0);
    m_node->runAction(CCMoveTo::create(1, p));
    frames(3, 0.25f);
    ASSERT_FLOAT_EQ(50, m_node->getPosition().x);
    // The test expects each move-to to fix its distance when it starts (100 for the first, 50 for
    // this one) and the two to add like stacked moves: 50 + 50 + 50 = 150.
    m_node->runAction(CCMoveTo::create(1, p));
    frames(5, 0.25f);
    EXPECT_FLOAT_EQ(2 * p.x - 50, m_node->getPosition().x);
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

TEST_F(ActionTest, SetPositionDuringAMoveIsKept) {
    m_node->runAction(CCMoveBy::create(1, ccp(100, 0)));
    frames(3, 0.25f);
    // The position set mid-move is kept: the remaining half of the move (50) is added on top,
    // giving x = 100 with y left at 20.
    m_node->setPosition(ccp(50, 20));
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(100, m_node->getPosition().x);
    EXPECT_FLOAT_EQ(20, m_node->getPosition().y);
}

TEST_F(ActionTest, JumpAndMoveStack) {
    // A jump with no displacement only lifts y, peaking at 50 half-way, while the move supplies x.
    m_node->runAction(CCJumpBy::create(1, ccp(0, 0), 50, 1));
    m_node->runAction(CCMoveBy::create(1, ccp(100, 0)));
    frames(3, 0.25f);
    EXPECT_FLOAT_EQ(50, m_node->getPosition().x);
    EXPECT_FLOAT_EQ(50, m_node->getPosition().y);
}

// ---------------------------------------------------------------- reverse

TEST_F(ActionTest, ReversedSequencePlaysTheMovesBackwards) {
    CCFiniteTimeAction* there =
        CCSequence::create(CCMoveBy::create(0.5f, ccp(10, 0)), CCMoveBy::create(0.5f, ccp(0, 20)), NULL);
    // there lasts 1 s; its reverse undoes the y move first, then the x move, for 2 s in all.
    m_node->runAction(CCSequence::create(there, there->reverse(), NULL));
    // Three frames reach t = 0.5 of the 2 s, where only the x move has run.
    frames(3, 0.25f);
    EXPECT_FLOAT_EQ(10, m_node->getPosition().x);
    frames(4, 0.25f); // there, then half of the way back: the y move undone first
    EXPECT_FLOAT_EQ(10, m_node->getPosition().x);
    EXPECT_FLOAT_EQ(0, m_node->getPosition().y);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(0, m_node->getPosition().x);
    // A move-to has no reverse; NULL is expected.
    EXPECT_TRUE(CCMoveTo::create(1, ccp(1, 1))->reverse() == NULL);
}

} // namespace
