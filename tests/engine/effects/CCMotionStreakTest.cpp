// Motion streak: the head-only position, when the head becomes a point, fading, and the strip.
#include <cmath>

#include "EffectsTestSupport.h"
#include "effects/CCMotionStreak.h"

using namespace cocos2d;
using effects_test::DrawCall;

namespace {

class CCMotionStreakTest : public effects_test::RecordingTest {
protected:
    /** A streak with no texture file, long fade so nothing dies unless a test wants it. */
    CCMotionStreak* makeStreak(float fade, float minSeg, float stroke) {
        // The texture file does not exist, so the streak draws without a texture (strip.texture is
        // checked as NULL later).
        CCMotionStreak* streak = CCMotionStreak::create(fade, minSeg, stroke, ccc3(10, 20, 30), "nosuch.png");
        EXPECT_TRUE(streak != NULL);
        return streak;
    }
};

TEST_F(CCMotionStreakTest, SetPositionMovesOnlyTheHead) {
    CCMotionStreak* streak = makeStreak(1, 4, 10);
    // setPosition records only the head: the node's own position stays at zero, here and after the
    // second move.
    EXPECT_TRUE(streak->isIgnoreAnchorPointForPosition());
    // Before any setPosition there is no head, so update lays no point.
    streak->update(0.1f);
    EXPECT_EQ(0u, streak->getPointCount()) << "nothing before the first setPosition";
    streak->setPosition(50, 60);
    EXPECT_TRUE(streak->getPosition().equals(CCPointZero));
    streak->update(0.0f);
    EXPECT_EQ(1u, streak->getPointCount());
    streak->setPosition(ccp(60, 60));
    streak->update(0.0f);
    EXPECT_EQ(2u, streak->getPointCount());
    EXPECT_TRUE(streak->getPosition().equals(CCPointZero));
}

TEST_F(CCMotionStreakTest, HeadBecomesAPointOnlyFarEnoughFromTheLastTwo) {
    // minSeg 4: at least 4 from the last point and sqrt(2) x 4 = 5.66 from the one before.
    const struct {
        CCPoint head;
        unsigned int points;
        const char* why;
    } steps[] = {
        {ccp(0, 0), 1, "first point"},
        {ccp(3, 0), 1, "3 from the last"},
        {ccp(5, 0), 2, "5 from the last, no point before it"},
        {ccp(10, 0), 3, "5 from the last, 10 from the one before"},
        {ccp(7, 4.2f), 3, "5.2 from the last but 4.65 from the one before"},
        {ccp(9, 4.5f), 4, "4.6 from the last, 6.0 from the one before"},
    };
    // Both passes must give the same counts: a negative minSeg is replaced by stroke / 5, which is
    // 20 / 5 = 4 here.
    for (float minSeg : {4.0f, -1.0f}) {
        SCOPED_TRACE(minSeg);
        CCMotionStreak* streak = makeStreak(10, minSeg, 20); // -1 = stroke / 5 = 4
        for (const auto& step : steps) {
            streak->setPosition(step.head);
            // update(0) checks the head against the distance rule and lays a point if it passes.
            // No time passes, so nothing fades.
            streak->update(0.0f);
            EXPECT_EQ(step.points, streak->getPointCount()) << step.why;
        }
    }
}

TEST_F(CCMotionStreakTest, PointCountIsCappedByFadeTimesSixtyPlusTwo) {
    CCMotionStreak* streak = makeStreak(0.05f, 1, 10); // 0.05 x 60 + 2 = 5
    for (int i = 0; i < 10; ++i) {
        streak->setPosition(ccp(i * 10.0f, 0));
        streak->update(0.0f);
    }
    // The ten heads are 10 apart and all pass the distance rule, yet the count stops at the cap of
    // 5.
    EXPECT_EQ(5u, streak->getPointCount());
}

TEST_F(CCMotionStreakTest, PointsFadeOverTheFadeTimeAndKeepTheirColour) {
    CCMotionStreak* streak = makeStreak(0.5f, 1, 10);
    streak->setPosition(ccp(0, 0));
    streak->update(0.0f);
    streak->setPosition(ccp(10, 0));
    streak->update(0.0f);
    // The tint also applies to points laid before it: both points draw with r 200 and b 50.
    streak->tintWithColor(ccc3(200, 100, 50));

    // A quarter second into the 0.5 s fade, the points' alpha is 127, half of 255 truncated.
    streak->update(0.25f); // half the life gone; the head has not moved, so no new point
    std::vector<DrawCall> calls = drawCalls(streak);
    ASSERT_EQ(1u, calls.size());
    const DrawCall& strip = calls[0];
    // Two points give a strip of 4 vertices, one on each side of each point, drawn as two
    // triangles through 6 indices.
    ASSERT_EQ(4u, strip.vertices.size());
    ASSERT_EQ(6u, strip.indices.size());
    EXPECT_EQ(NULL, strip.texture);
    EXPECT_EQ((GLenum)GL_SRC_ALPHA, strip.blend.src);
    EXPECT_EQ((GLenum)GL_ONE_MINUS_SRC_ALPHA, strip.blend.dst);
    for (const ccV2F_C4B_T2F& v : strip.vertices) {
        EXPECT_EQ(200, v.colors.r);
        EXPECT_EQ(50, v.colors.b);
        EXPECT_EQ(127, v.colors.a);
        EXPECT_NEAR(5.0f, std::fabs(v.vertices.y), 1e-4f) << "stroke / 2 either side of the path";
    }
    // reset removes every point. strip refers into the local calls vector, so its texture
    // coordinates can still be read below.
    streak->reset();
    EXPECT_TRUE(drawCalls(streak).empty()) << "fewer than two points draw nothing";
    // u tells the two sides apart (0 and 1), and v grows along the strip from 0 at the first pair.
    EXPECT_EQ(0.0f, strip.vertices[0].texCoords.u);
    EXPECT_EQ(1.0f, strip.vertices[1].texCoords.u);
    EXPECT_EQ(0.0f, strip.vertices[0].texCoords.v);
    EXPECT_EQ(0.5f, strip.vertices[2].texCoords.v);

    // The head has not moved since reset and is laid again as a single point.
    streak->update(0.25f);
    EXPECT_EQ(1u, streak->getPointCount()) << "life 0 removes both points; the head is laid anew";
}

TEST_F(CCMotionStreakTest, OpacityIsIgnored) {
    CCMotionStreak* streak = makeStreak(1, 1, 10);
    // setOpacity does not change the drawn alpha: the first vertex stays at 255.
    streak->setOpacity(10);
    streak->setPosition(ccp(0, 0));
    streak->update(0.0f);
    streak->setPosition(ccp(10, 0));
    streak->update(0.0f);
    EXPECT_EQ(255, drawCalls(streak)[0].vertices[0].colors.a);
}

} // namespace
