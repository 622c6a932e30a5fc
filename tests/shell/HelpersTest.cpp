// randomBetween (and its scripted draws), rotatePointAround, circleHitsRotatedRect, trackEvent's listener.
#include "shell/Helpers.h"
#include "shell/HelperHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

USING_NS_CC;

// Equal ends leave no room to move, so every one of the 100 draws under the fixed seed must be
// exactly 5.
TEST(RandomBetween, EqualEndsGiveThatValue) {
    std::srand(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(5.0f, randomBetween(5, 5));
}

TEST(RandomBetween, ReachesBothEndsExactlyAndNeverLeavesTheRange) {
    // The generator's low 15 bits run through every value, so a long enough seeded run draws
    // r = 0 and r = 32767 and the range is closed at both ends.
    std::srand(1);
    bool sawLow = false;
    bool sawHigh = false;
    // The loop stops as soon as both ends have been seen, and the 4,000,000 cap only bounds the
    // run if an end never comes up.
    for (int i = 0; i < 4000000 && !(sawLow && sawHigh); ++i) {
        const float value = randomBetween(0, 1);
        // ASSERT rather than EXPECT stops at the first value out of range instead of reporting up
        // to millions of failures.
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sawLow = sawLow || value == 0.0f;
        sawHigh = sawHigh || value == 1.0f;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

// Only the bounds are checked, so the reversed call must still keep every draw between 2 and 10.
TEST(RandomBetween, ReversedRangeWalksDownward) {
    std::srand(3);
    for (int i = 0; i < 1000; ++i) {
        const float value = randomBetween(10, 2);
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 10.0f);
    }
}

TEST(RandomBetween, TruncatedIndexDrawGivesZeroOrOneAboutEvenly) {
    std::srand(11);
    int ones = 0;
    const int draws = 10000;
    for (int i = 0; i < draws; ++i) {
        // The cast truncates toward zero, so draws in [0.01, 1) give 0 and draws in [1, 1.99] give
        // 1. Both halves are 0.99 wide, so the split should be even.
        const int index = static_cast<int>(randomBetween(0.01f, 1.99f));
        ASSERT_TRUE(index == 0 || index == 1);
        ones += index;
    }
    // The tolerance is draws / 20 = 500, so the count of ones must land between 4500 and 5500.
    EXPECT_NEAR(draws / 2, ones, draws / 20);
}

TEST(RandomBetween, ScriptedDrawsAreClampedToTheRangeThenTheSeededRunGoesOn) {
    std::srand(3);
    std::vector<float> seeded;
    for (int i = 0; i < 4; ++i)
        seeded.push_back(randomBetween(0, 10));
    std::srand(3);
    // The generator is reseeded with 3 first, so the fourth call below can be matched against the
    // recorded seeded run.
    scriptRandomDraws({-5, 7.5f, 99});
    EXPECT_EQ(0.0f, randomBetween(0, 10)) << "below the range: its bottom";
    EXPECT_EQ(7.5f, randomBetween(10, 0)) << "inside a reversed range: as given";
    EXPECT_EQ(2.0f, randomBetween(1, 2)) << "above the range: its top";
    // Getting seeded[3] rather than seeded[0] shows that each of the three scripted draws still
    // uses up one seeded draw, so the run stays in step.
    EXPECT_EQ(seeded[3], randomBetween(0, 10)) << "the seeded run's own fourth draw";
}

// The lambda holds heard by reference, and removing it before the test ends keeps a later
// trackEvent from writing into a destroyed vector.
TEST(TrackEvent, AListenerHearsEachEventUntilRemoved) {
    std::vector<std::string> heard;
    setTrackEventListener([&heard](const char* name) { heard.push_back(name); });
    trackEvent("startGame");
    trackEvent("endGame");
    setTrackEventListener(nullptr);
    trackEvent("startGame");
    EXPECT_EQ((std::vector<std::string>{"startGame", "endGame"}), heard);
}

TEST(RotatePointAround, TurnsCounterClockwiseForPositiveAngles) {
    struct Case {
        CCPoint point, pivot;
        float angle;
        CCPoint expected;
    };
    // In the fourth row the offset (2, 0) from the pivot (10, 5) turns to (0, 2), giving (10, 7).
    // The tolerance absorbs cos 90° not being exactly zero in float.
    const Case cases[] = {
        {CCPoint(1, 0), CCPoint(0, 0), 90, CCPoint(0, 1)},
        {CCPoint(1, 0), CCPoint(0, 0), -90, CCPoint(0, -1)},
        {CCPoint(3, 2), CCPoint(2, 2), 180, CCPoint(1, 2)},
        {CCPoint(12, 5), CCPoint(10, 5), 90, CCPoint(10, 7)},
        {CCPoint(4, -3), CCPoint(1, 1), 0, CCPoint(4, -3)},
        {CCPoint(7, 7), CCPoint(7, 7), 33, CCPoint(7, 7)},
    };
    for (const Case& c : cases) {
        const CCPoint turned = rotatePointAround(c.point, c.pivot, c.angle);
        EXPECT_NEAR(c.expected.x, turned.x, 1e-4f) << "angle " << c.angle;
        EXPECT_NEAR(c.expected.y, turned.y, 1e-4f) << "angle " << c.angle;
    }
}

TEST(CircleHitsRotatedRect, TableOfCases) {
    struct Case {
        const char* what;
        CCPoint center;
        CCRect rect;
        float radius;
        float angle;
        bool hits;
    };
    const CCRect square(0, 0, 10, 10);
    // A long thin bar centred on the origin: 100 wide, 10 high.
    const CCRect bar(-50, -5, 100, 10);
    // Touching counts as a miss: centre (12, 5) with radius 2 reaches x = 10 exactly. The corner
    // (10, 10) lies √8 ≈ 2.83 from (12, 12), so radius 2.5 misses and 3 hits. The square-turned-90
    // rows only hold if the turn is about the square's centre (5, 5). Here a positive angle turns
    // clockwise, the opposite of rotatePointAround.
    const Case cases[] = {
        {"centre inside", CCPoint(5, 5), square, 1, 0, true},
        {"centre inside, tiny radius", CCPoint(5, 5), square, 0.001f, 0, true},
        {"zero radius never hits", CCPoint(5, 5), square, 0, 0, false},
        {"negative radius never hits", CCPoint(5, 5), square, -3, 0, false},
        {"overlaps the right edge", CCPoint(12, 5), square, 2.5f, 0, true},
        {"touches the right edge exactly", CCPoint(12, 5), square, 2, 0, false},
        {"touches the top edge exactly", CCPoint(5, 13), square, 3, 0, false},
        {"near a corner but outside", CCPoint(12, 12), square, 2.5f, 0, false},
        {"overlaps a corner", CCPoint(12, 12), square, 3, 0, true},
        {"square turned 90 equals unturned (hit)", CCPoint(12, 5), square, 2.5f, 90, true},
        {"square turned 90 equals unturned (miss)", CCPoint(12, 12), square, 2.5f, 90, false},
        // The bar turned clockwise by 45 degrees runs from upper left to lower right, so
        // (30, -30) lies on it and (30, 30) far from it. A sign error swaps the two.
        {"bar turned clockwise: on its lower-right arm", CCPoint(30, -30), bar, 2, 45, true},
        {"bar turned clockwise: off its upper-right diagonal", CCPoint(30, 30), bar, 2, 45, false},
        {"bar turned counter-clockwise: upper-right arm", CCPoint(30, 30), bar, 2, -45, true},
        {"bar unturned: far end of the bar", CCPoint(45, 0), bar, 1, 0, true},
        {"bar turned 90: far end now off the bar", CCPoint(45, 0), bar, 1, 90, false},
        {"bar turned 90: stands upright", CCPoint(0, 45), bar, 1, 90, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hits, circleHitsRotatedRect(c.center, c.rect, c.radius, c.angle)) << c.what;
}
