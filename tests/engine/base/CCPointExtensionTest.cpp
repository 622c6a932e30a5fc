/*
 * Checks the 2D vector helpers. It covers length, distance, cross product, perpendiculars,
 * interpolation, clamping, projection, fuzzy comparison, angle conversion and rotation. It also
 * covers line and segment intersection, including parallel, collinear and zero-length cases.
 */
#include <gtest/gtest.h>

#include "base/CCPointExtension.h"

USING_NS_CC;

TEST(CCPointExtensionTest, NormalizeAndBasicVectorMaths) {
    EXPECT_TRUE(ccpNormalize(CCPointZero).equals(ccp(1, 0))) << "the zero vector normalises to (1, 0)";
    EXPECT_TRUE(ccpNormalize(ccp(0, -5)).equals(ccp(0, -1)));
    EXPECT_FLOAT_EQ(5, ccpLength(ccp(3, 4)));
    EXPECT_FLOAT_EQ(25, ccpDistanceSQ(ccp(1, 1), ccp(4, 5)));
    // The cross product of (1,0) and (0,-2) is 1 * -2 - 0 * 0 = -2.
    EXPECT_FLOAT_EQ(-2, ccpCross(ccp(1, 0), ccp(0, -2)));
    EXPECT_TRUE(ccpPerp(ccp(1, 2)).equals(ccp(-2, 1)));
    EXPECT_TRUE(ccpRPerp(ccp(1, 2)).equals(ccp(2, -1)));
    EXPECT_TRUE(ccpMidpoint(ccp(0, 0), ccp(4, -2)).equals(ccp(2, -1)));
    EXPECT_TRUE(ccpLerp(ccp(0, 0), ccp(10, 20), 0.25f).equals(ccp(2.5f, 5)));
    // Each coordinate is clamped on its own: -5 rises to 0 and 50 falls to 10.
    EXPECT_TRUE(ccpClamp(ccp(-5, 50), ccp(0, 0), ccp(10, 10)).equals(ccp(0, 10)));
    // Projecting (3,4) onto (2,0): the dot product 6 over the squared length 4 gives 1.5, and 1.5
    // times (2,0) is (3,0).
    EXPECT_TRUE(ccpProject(ccp(3, 4), ccp(2, 0)).equals(ccp(3, 0)));
    // Each coordinate differs by 0.05, which is within 0.1. In the second call x differs by 0.2.
    EXPECT_TRUE(ccpFuzzyEqual(ccp(1, 1), ccp(1.05f, 0.95f), 0.1f));
    EXPECT_FALSE(ccpFuzzyEqual(ccp(1, 1), ccp(1.2f, 1), 0.1f));
}

TEST(CCPointExtensionTest, Angles) {
    EXPECT_FLOAT_EQ((float)M_PI / 2, ccpToAngle(ccp(0, 3)));
    // Rotating (2,1) a quarter turn about (1,1) turns the offset (1,0) into (0,1), so the result
    // is (1,2).
    CCPoint turned = ccpRotateByAngle(ccp(2, 1), ccp(1, 1), (float)M_PI / 2);
    EXPECT_NEAR(1, turned.x, 1e-6);
    EXPECT_NEAR(2, turned.y, 1e-6);
    CCPoint fromAngle = ccpForAngle((float)M_PI);
    EXPECT_NEAR(-1, fromAngle.x, 1e-6);
    EXPECT_FLOAT_EQ(0, ccpAngle(ccp(1, 0), ccp(3, 0)));
    EXPECT_NEAR((float)M_PI, ccpAngle(ccp(1, 0), ccp(-1, 0)), 1e-6) << "no NaN at the end of acos' range";
    // Turning from (0,1) to (1,0) is clockwise, so the signed angle is negative.
    EXPECT_NEAR(-(float)M_PI / 2, ccpAngleSigned(ccp(0, 1), ccp(1, 0)), 1e-6);
    CCPoint unit = ccpForAngle(0.3f);
    // Rotating by a unit vector and then unrotating by it must return the start point within 1e-5.
    EXPECT_TRUE(ccpUnrotate(ccpRotate(ccp(2, 5), unit), unit).fuzzyEquals(ccp(2, 5), 1e-5f));
}

TEST(CCPointExtensionTest, LineIntersect) {
    struct {
        const char* name;
        CCPoint a, b, c, d;
        bool result;
        // s and t give where the lines meet, as fractions along a-b and c-d. So t = 0.5 in the
        // first row is the middle of c-d, and s = 3 in the second row lies past b.
        float s, t;
    } cases[] = {
        {"crossing", ccp(0, 0), ccp(2, 0), ccp(1, -1), ccp(1, 1), true, 0.5f, 0.5f},
        {"crossing beyond the segments", ccp(0, 0), ccp(1, 0), ccp(3, -1), ccp(3, 1), true, 3.f, 0.5f},
        {"parallel distinct", ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1), false, 0, 0},
        {"collinear gives raw zero numerators", ccp(0, 0), ccp(1, 0), ccp(5, 0), ccp(6, 0), true, 0, 0},
        {"zero-length first", ccp(1, 1), ccp(1, 1), ccp(0, 0), ccp(2, 2), false, 0, 0},
        {"zero-length second", ccp(0, 0), ccp(2, 2), ccp(3, 3), ccp(3, 3), false, 0, 0},
    };
    for (auto& c : cases) {
        // s and t start at -99 and are only checked when the call returns true. The collinear row
        // returns true with both left at 0.
        float s = -99, t = -99;
        EXPECT_EQ(c.result, ccpLineIntersect(c.a, c.b, c.c, c.d, &s, &t)) << c.name;
        if (c.result) {
            EXPECT_FLOAT_EQ(c.s, s) << c.name;
            EXPECT_FLOAT_EQ(c.t, t) << c.name;
        }
    }
}

TEST(CCPointExtensionTest, SegmentIntersectAndIntersectPoint) {
    struct {
        const char* name;
        CCPoint a, b, c, d;
        bool result;
    } cases[] = {
        {"crossing", ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0), true},
        {"meeting at an endpoint", ccp(0, 0), ccp(1, 0), ccp(1, 0), ccp(1, 5), true},
        {"just short", ccp(0, 0), ccp(1, 0), ccp(1.01f, -1), ccp(1.01f, 1), false},
        {"lines cross outside", ccp(0, 0), ccp(1, 0), ccp(3, -1), ccp(3, 1), false},
        {"parallel", ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1), false},
        {"collinear apart still reports true", ccp(0, 0), ccp(1, 0), ccp(5, 0), ccp(6, 0), true},
    };
    for (auto& c : cases) {
        // Collinear segments that are apart still report true, which matches the s = t = 0 that
        // ccpLineIntersect gives for collinear input.
        EXPECT_EQ(c.result, ccpSegmentIntersect(c.a, c.b, c.c, c.d)) << c.name;
    }
    EXPECT_TRUE(ccpIntersectPoint(ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0)).equals(ccp(1, 1)));
    // Parallel lines have no meeting point, and ccpIntersectPoint then gives CCPointZero.
    EXPECT_TRUE(ccpIntersectPoint(ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1)).equals(CCPointZero));
}
