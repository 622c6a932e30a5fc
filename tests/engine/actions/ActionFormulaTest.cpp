// The value each timed action gives its node along the way, stepped through the
// real action manager with frames of a fixed dt.
#include "ActionTestSupport.h"

#include <gmock/gmock.h>

#include <functional>

USING_NS_CC;
using onetap_test::ActionTest;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

using Values = std::vector<float>;

// Each reader turns one node property into a vector of floats, so one table and one matcher check
// every kind of action.
Values positionOf(CCNodeRGBA* n) {
    return {n->getPosition().x, n->getPosition().y};
}
// X and Y are read apart, which shows per-axis rotate-to values and that setRotation sets both.
Values rotationOf(CCNodeRGBA* n) {
    return {n->getRotationX(), n->getRotationY()};
}
// Scale-by rows end at start times factor, linear between: 1.5 to 3 gives 1.875 at a quarter;
// per-axis scale-to starts each axis from its own value (y from 2 down to 0).
Values scaleOf(CCNodeRGBA* n) {
    return {n->getScaleX(), n->getScaleY()};
}
Values opacityOf(CCNodeRGBA* n) {
    // Opacity and color are bytes, so expected fractions are truncated: a fade-in at a quarter is
    // 255 x 0.25 = 63.75, read as 63; fade-in and fade-out ignore the starting opacity.
    return {static_cast<float>(n->getOpacity())};
}
// Tint-by adds signed deltas to the start color: red 100 - 100 x 0.25 = 75 at a quarter; tint-to
// moves each channel from white toward its target.
Values colorOf(CCNodeRGBA* n) {
    const ccColor3B& c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// One row per action: prepare sets a start state after the common reset, make builds a 1 s action,
// read picks the property, and the four vectors are the values expected at t = 0, 0.25, 0.5 and 1.
struct FormulaCase {
    const char* name;
    std::function<void(CCNodeRGBA*)> prepare;  // state before the action runs
    std::function<CCFiniteTimeAction*()> make; // a 1 s action
    std::function<Values(CCNodeRGBA*)> read;
    Values atStart, atQuarter, atHalf, atEnd; // t = 0, 0.25, 0.5, 1
};

void placeAt(CCNodeRGBA* n, float x, float y) {
    n->setPosition(ccp(x, y));
}

// Jump rows fit y = height x 4 x f x (1 - f) + dy x t with f = fmod(t x jumps, 1): two hops at t =
// 0.25 give f = 0.5 and 50 + 5 = 55. Rotate-to rows start from fmod(start, 360) and turn by target
// minus start, brought into -180..180 by adding or taking 360: 350 to 10 turns +20, 0 to 270 turns
// -90, and -350 to 10 gives 360, brought to 0, so no turn.
const FormulaCase kFormulaCases[] = {
    {"move-by",
     [](CCNodeRGBA* n) { placeAt(n, 10, 20); },
     [] { return CCMoveBy::create(1, ccp(100, -40)); },
     positionOf,
     {10, 20},
     {35, 10},
     {60, 0},
     {110, -20}},
    {"move-to",
     [](CCNodeRGBA* n) { placeAt(n, 10, 20); },
     [] { return CCMoveTo::create(1, ccp(110, -20)); },
     positionOf,
     {10, 20},
     {35, 10},
     {60, 0},
     {110, -20}},
    {"jump-by, one hop",
     [](CCNodeRGBA*) {},
     [] { return CCJumpBy::create(1, ccp(100, 0), 50, 1); },
     positionOf,
     {0, 0},
     {25, 37.5f},
     {50, 50},
     {100, 0}},
    {"jump-by, two hops",
     [](CCNodeRGBA*) {},
     [] { return CCJumpBy::create(1, ccp(100, 20), 50, 2); },
     positionOf,
     {0, 0},
     {25, 55},
     {50, 10},
     {100, 20}},
    {"jump-to",
     [](CCNodeRGBA* n) { placeAt(n, 20, 0); },
     [] { return CCJumpTo::create(1, ccp(120, 0), 50, 1); },
     positionOf,
     {20, 0},
     {45, 37.5f},
     {70, 50},
     {120, 0}},
    {"rotate-by",
     [](CCNodeRGBA* n) { n->setRotation(30); },
     [] { return CCRotateBy::create(1, 90); },
     rotationOf,
     {30, 30},
     {52.5f, 52.5f},
     {75, 75},
     {120, 120}},
    {"rotate-by does not wrap",
     [](CCNodeRGBA* n) { n->setRotation(350); },
     [] { return CCRotateBy::create(1, 20); },
     rotationOf,
     {350, 350},
     {355, 355},
     {360, 360},
     {370, 370}},
    {"rotate-to 350 -> 10 goes forward past 360",
     [](CCNodeRGBA* n) { n->setRotation(350); },
     [] { return CCRotateTo::create(1, 10); },
     rotationOf,
     {350, 350},
     {355, 355},
     {360, 360},
     {370, 370}},
    {"rotate-to 10 -> 350 goes back below 0",
     [](CCNodeRGBA* n) { n->setRotation(10); },
     [] { return CCRotateTo::create(1, 350); },
     rotationOf,
     {10, 10},
     {5, 5},
     {0, 0},
     {-10, -10}},
    {"rotate-to 0 -> 270 turns -90",
     [](CCNodeRGBA*) {},
     [] { return CCRotateTo::create(1, 270); },
     rotationOf,
     {0, 0},
     {-22.5f, -22.5f},
     {-45, -45},
     {-90, -90}},
    {"rotate-to from 810 starts at fmod 90",
     [](CCNodeRGBA* n) { n->setRotation(810); },
     [] { return CCRotateTo::create(1, 0); },
     rotationOf,
     {90, 90},
     {67.5f, 67.5f},
     {45, 45},
     {0, 0}},
    {"rotate-to from 360 starts at 0",
     [](CCNodeRGBA* n) { n->setRotation(360); },
     [] { return CCRotateTo::create(1, 90); },
     rotationOf,
     {0, 0},
     {22.5f, 22.5f},
     {45, 45},
     {90, 90}},
    {"rotate-to keeps the sign: -350 -> 10 does not turn",
     [](CCNodeRGBA* n) { n->setRotation(-350); },
     [] { return CCRotateTo::create(1, 10); },
     rotationOf,
     {-350, -350},
     {-350, -350},
     {-350, -350},
     {-350, -350}},
    {"rotate-to -30 -> 90",
     [](CCNodeRGBA* n) { n->setRotation(-30); },
     [] { return CCRotateTo::create(1, 90); },
     rotationOf,
     {-30, -30},
     {0, 0},
     {30, 30},
     {90, 90}},
    {"rotate-to, separate x and y",
     [](CCNodeRGBA*) {},
     [] { return CCRotateTo::create(1, 40, -80); },
     rotationOf,
     {0, 0},
     {10, -20},
     {20, -40},
     {40, -80}},
    {"scale-to uniform",
     [](CCNodeRGBA*) {},
     [] { return CCScaleTo::create(1, 3); },
     scaleOf,
     {1, 1},
     {1.5f, 1.5f},
     {2, 2},
     {3, 3}},
    {"scale-to per axis",
     [](CCNodeRGBA* n) { n->setScaleY(2); },
     [] { return CCScaleTo::create(1, 3, 0); },
     scaleOf,
     {1, 2},
     {1.5f, 1.5f},
     {2, 1},
     {3, 0}},
    {"scale-by multiplies the start",
     [](CCNodeRGBA* n) { n->setScale(1.5f); },
     [] { return CCScaleBy::create(1, 2); },
     scaleOf,
     {1.5f, 1.5f},
     {1.875f, 1.875f},
     {2.25f, 2.25f},
     {3, 3}},
    {"fade-in starts from 0 whatever the opacity",
     [](CCNodeRGBA* n) { n->setOpacity(200); },
     [] { return CCFadeIn::create(1); },
     opacityOf,
     {0},
     {63},
     {127},
     {255}},
    {"fade-out starts from 255 whatever the opacity",
     [](CCNodeRGBA* n) { n->setOpacity(10); },
     [] { return CCFadeOut::create(1); },
     opacityOf,
     {255},
     {191},
     {127},
     {0}},
    {"fade-to starts from the own opacity",
     [](CCNodeRGBA* n) { n->setOpacity(55); },
     [] { return CCFadeTo::create(1, 155); },
     opacityOf,
     {55},
     {80},
     {105},
     {155}},
    {"tint-to",
     [](CCNodeRGBA*) {},
     [] { return CCTintTo::create(1, 55, 155, 255); },
     colorOf,
     {255, 255, 255},
     {205, 230, 255},
     {155, 205, 255},
     {55, 155, 255}},
    {"tint-by",
     [](CCNodeRGBA* n) { n->setColor(ccc3(100, 100, 100)); },
     [] { return CCTintBy::create(1, -100, 40, 0); },
     colorOf,
     {100, 100, 100},
     {75, 110, 100},
     {50, 120, 100},
     {0, 140, 100}},
};

// The node is shared by all rows, so actions are stopped and every property any row reads is reset
// before each row's prepare sets its own start state.
TEST_F(ActionTest, FormulasAlongTheWay) {
    for (const FormulaCase& c : kFormulaCases) {
        SCOPED_TRACE(c.name);
        m_node->stopAllActions();
        m_node->setPosition(CCPointZero);
        m_node->setRotation(0);
        m_node->setScale(1);
        m_node->setOpacity(255);
        m_node->setColor(ccc3(255, 255, 255));
        c.prepare(m_node);

        CCAction* action = c.make();
        m_node->runAction(action);
        frame(0.25f); // first step: t = 0 whatever dt is
        // The 1e-3 tolerance absorbs float rounding in the formulas.
        EXPECT_THAT(c.read(m_node), Pointwise(FloatNear(1e-3f), c.atStart)) << "t = 0";
        frame(0.25f);
        EXPECT_THAT(c.read(m_node), Pointwise(FloatNear(1e-3f), c.atQuarter)) << "t = 0.25";
        frame(0.25f);
        EXPECT_THAT(c.read(m_node), Pointwise(FloatNear(1e-3f), c.atHalf)) << "t = 0.5";
        // Two frames bring elapsed time to 1.0, where the action ends and must be removed in that
        // same step.
        frames(2, 0.25f);
        EXPECT_THAT(c.read(m_node), Pointwise(FloatNear(1e-3f), c.atEnd)) << "t = 1";
        EXPECT_EQ(0u, m_node->numberOfRunningActions()) << "done actions are removed in their last step";
    }
}

TEST_F(ActionTest, FirstStepIgnoresDtAndTheLastLandsExactlyOnTheEnd) {
    m_node->runAction(CCMoveBy::create(1, ccp(90, 0)));
    frame(0.4f);
    EXPECT_FLOAT_EQ(0, m_node->getPosition().x);
    // The first frame spent its 0.4 s only starting the move; after it positions follow elapsed
    // time: 0.4 x 90 = 36, then 72.
    frame(0.4f);
    EXPECT_FLOAT_EQ(36, m_node->getPosition().x);
    frame(0.4f);
    EXPECT_FLOAT_EQ(72, m_node->getPosition().x);
    frame(0.4f); // elapsed 1.2 is clamped to t = 1
    EXPECT_FLOAT_EQ(90, m_node->getPosition().x);
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

// Even with zero duration the action needs two frames: the first starts it at t = 0 and leaves it
// running, the next lands on the end and removes it.
TEST_F(ActionTest, ZeroDurationActionStartsInOneFrameAndEndsInTheNext) {
    m_node->runAction(CCMoveBy::create(0, ccp(10, 0)));
    frame(0.1f);
    EXPECT_FLOAT_EQ(0, m_node->getPosition().x);
    EXPECT_EQ(1u, m_node->numberOfRunningActions());
    frame(0.1f);
    EXPECT_FLOAT_EQ(10, m_node->getPosition().x);
    EXPECT_EQ(0u, m_node->numberOfRunningActions());
}

// ---------------------------------------------------------------- blink

struct BlinkCase {
    const char* name;
    bool visibleBefore;
    std::vector<bool> visibleAfterFrame; // frames of dt 0.125 for a CCBlink(1 s, 2)
};

const BlinkCase kBlinkCases[] = {
    // Slice 0.5 s: hidden while fmod(t, 0.5) <= 0.25, shown after; the end
    // restores the start state.
    {"visible node ends visible", true, {false, false, false, true, false, false, false, true, true}},
    {"hidden node ends hidden", false, {false, false, false, true, false, false, false, true, false}},
};

TEST_F(ActionTest, BlinkHidesTheFirstHalfOfEachSliceAndRestoresOnNormalEnd) {
    for (const BlinkCase& c : kBlinkCases) {
        SCOPED_TRACE(c.name);
        // The previous row's blink has finished, as its last assertion checks, so only visibility
        // needs resetting.
        m_node->setVisible(c.visibleBefore);
        m_node->runAction(CCBlink::create(1, 2));
        for (size_t i = 0; i < c.visibleAfterFrame.size(); ++i) {
            frame(0.125f);
            EXPECT_EQ(c.visibleAfterFrame[i], m_node->isVisible()) << "after frame " << i + 1;
        }
        EXPECT_EQ(0u, m_node->numberOfRunningActions());
    }
}

TEST_F(ActionTest, BlinkStoppedByStopAllActionsKeepsItsCurrentVisibility) {
    m_node->runAction(CCBlink::create(1, 2));
    frames(2, 0.125f); // t = 0.125: hidden
    ASSERT_FALSE(m_node->isVisible());
    // Stopping from outside skips the restore, so the node stays hidden even after more frames.
    m_node->stopAllActions();
    frame(0.125f);
    EXPECT_FALSE(m_node->isVisible());
}

TEST_F(ActionTest, BlinkInsideASequenceRestoresWhenTheSequenceMovesOn) {
    // The test expects the blink's end, reached when the sequence moves on to the delay, to
    // restore the start visibility whatever its last slice showed.
    m_node->runAction(CCSequence::create(CCBlink::create(1, 2), CCDelayTime::create(1), NULL));
    frames(8, 0.125f); // t = 0.875 of the blink: shown
    frames(2, 0.125f); // past the blink
    EXPECT_TRUE(m_node->isVisible());
}

TEST_F(ActionTest, BlinkForeverKeepsItsPatternAcrossLoops) {
    m_node->runAction(CCRepeatForever::create(CCBlink::create(1, 2)));
    // The states for t = 0.125 to 1.0 of each loop: shown only at 0.375 and 0.875.
    const std::vector<bool> loop = {false, false, true, false, false, false, true, false};
    frame(0.125f); // t = 0
    EXPECT_FALSE(m_node->isVisible());
    // Frames at t = 0.125 .. 1.0 then 0.125 .. 1.0 of the next loop: the end of a
    // loop is the start of the next (hidden), never a restore.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < loop.size(); ++i) {
            frame(0.125f);
            EXPECT_EQ(loop[i], m_node->isVisible()) << "round " << round << ", frame " << i + 1;
        }
    }
    // The forever action never completes, so it stays the node's only running action.
    EXPECT_EQ(1u, m_node->numberOfRunningActions());
}

} // namespace
