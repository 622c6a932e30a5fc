/*
 * Checks rectangle, point and size helpers and affine transforms. Containment and intersection
 * count touching edges as inside, and accessors keep negative sizes as given. Frame-string parsing
 * falls back to zero values on bad input, and transforms compose in matrix order with a working
 * inverse, concat and bounding box.
 */
#include <gtest/gtest.h>

#include "base/CCAffineTransform.h"
#include "base/CCGeometry.h"
#include "base/CCNS.h"

USING_NS_CC;

TEST(CCGeometryTest, ContainsPointIncludesEveryEdge) {
    // Origin (10, 20) with size 30 by 40 spans x from 10 to 40 and y from 20 to 60. The cases
    // probe each edge and a point 0.01 beyond it.
    const CCRect rect(10, 20, 30, 40); // x 10..40, y 20..60
    struct {
        float x, y;
        bool inside;
    } cases[] = {
        {10, 20, true},     {40, 60, true},      {10, 60, true},      {40, 20, true}, // corners
        {25, 20, true},     {25, 60, true},      {10, 40, true},      {40, 40, true}, // edges
        {9.99f, 40, false}, {40.01f, 40, false}, {25, 19.99f, false}, {25, 60.01f, false}, {25, 40, true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.inside, rect.containsPoint(ccp(c.x, c.y))) << c.x << "," << c.y;
    }
}

TEST(CCGeometryTest, IntersectsRectWhenTouching) {
    // Touching along an edge or at a single corner counts as intersecting, while a gap of 0.01
    // does not.
    const CCRect rect(0, 0, 10, 10);
    struct {
        CCRect other;
        bool intersects;
    } cases[] = {
        {CCRect(10, 0, 5, 5), true},  // touches the right edge
        {CCRect(-5, -5, 5, 5), true}, // touches a corner
        {CCRect(0, 10, 10, 1), true}, // touches the top edge
        {CCRect(10.01f, 0, 5, 5), false}, {CCRect(0, -1.01f, 10, 1), false},
        {CCRect(2, 2, 2, 2), true},     // inside
        {CCRect(-5, -5, 20, 20), true}, // around
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.intersects, rect.intersectsRect(c.other)) << c.other.origin.x << "," << c.other.origin.y;
        EXPECT_EQ(c.intersects, c.other.intersectsRect(rect)) << "symmetric";
    }
}

TEST(CCGeometryTest, RectAccessorsKeepNegativeSizes) {
    // A width of -4 from x 10 gives min x 10, max x 6 and mid x 8, so min stays the origin rather
    // than the smaller value. A height of 6 from y 10 gives mid y 13.
    CCRect rect = CCRectMake(10, 10, -4, 6);
    EXPECT_FLOAT_EQ(10, rect.getMinX());
    EXPECT_FLOAT_EQ(6, rect.getMaxX());
    EXPECT_FLOAT_EQ(8, rect.getMidX());
    EXPECT_FLOAT_EQ(13, rect.getMidY());
    // equals allows a tiny tolerance: a gap of FLT_EPSILON / 2 counts as equal, while 0.001 does
    // not.
    EXPECT_TRUE(CCPointZero.equals(ccp(FLT_EPSILON / 2, 0)));
    EXPECT_FALSE(CCPointZero.equals(ccp(0.001f, 0)));
    EXPECT_TRUE(CCRectZero.equals(CCRectMake(0, 0, 0, 0)));
}

TEST(CCGeometryTest, ParsesFrameStrings) {
    CCRect rect = CCRectFromString("{{1,2},{30,40.5}}");
    EXPECT_TRUE(rect.equals(CCRectMake(1, 2, 30, 40.5f)));
    EXPECT_TRUE(CCPointFromString("{ -3, 4.25 }").equals(ccp(-3, 4.25f)));
    EXPECT_TRUE(CCSizeFromString("{64,32}").equals(CCSizeMake(64, 32)));
    // Empty input, bare numbers, a single number, an unbalanced brace and a short inner pair each
    // parse to CCRectZero.
    const char* malformed[] = {"", "1,2", "{1}", "{{1,2}", "{{1,2},{3}}"};
    for (const char* text : malformed) {
        EXPECT_TRUE(CCRectFromString(text).equals(CCRectZero)) << text;
    }
    EXPECT_TRUE(CCPointFromString("{5}").equals(CCPointZero));
    EXPECT_TRUE(CCSizeFromString(NULL).equals(CCSizeZero));
}

TEST(CCGeometryTest, AffineTransformsComposeLikeMatrices) {
    // Each call prepends its operation, so a point is scaled first, then rotated, then translated.
    CCAffineTransform t = CCAffineTransformTranslate(CCAffineTransformIdentity, 10, 0);
    t = CCAffineTransformRotate(t, (float)M_PI / 2);
    t = CCAffineTransformScale(t, 2, 2);
    // Scale first, then rotate 90 degrees, then translate: (1,0) -> (2,0) -> (0,2) -> (10,2).
    CCPoint p = CCPointApplyAffineTransform(ccp(1, 0), t);
    EXPECT_NEAR(10, p.x, 1e-5);
    EXPECT_NEAR(2, p.y, 1e-5);

    CCAffineTransform back = CCAffineTransformInvert(t);
    CCPoint q = CCPointApplyAffineTransform(p, back);
    EXPECT_NEAR(1, q.x, 1e-5);
    EXPECT_NEAR(0, q.y, 1e-5);

    // Concat(first, second) applied to (1,1): first translates it to (6,1), then second scales it
    // by 2 to (12,2).
    CCAffineTransform first = CCAffineTransformMake(1, 0, 0, 1, 5, 0);
    CCAffineTransform second = CCAffineTransformMake(2, 0, 0, 2, 0, 0);
    CCPoint viaConcat = CCPointApplyAffineTransform(ccp(1, 1), CCAffineTransformConcat(first, second));
    EXPECT_TRUE(viaConcat.equals(ccp(12, 2))) << "concat applies the first transform first";

    // A 90-degree rotation maps the 2-by-1 box to x from -1 to 0 and y from 0 to 2. The bounding
    // box therefore has origin x -1, width 1 and height 2.
    CCRect box = CCRectApplyAffineTransform(
        CCRectMake(0, 0, 2, 1), CCAffineTransformRotate(CCAffineTransformIdentity, (float)M_PI / 2));
    EXPECT_NEAR(-1, box.origin.x, 1e-5);
    EXPECT_NEAR(1, box.size.width, 1e-5);
    EXPECT_NEAR(2, box.size.height, 1e-5);
    EXPECT_TRUE(
        CCAffineTransformEqualToTransform(CCAffineTransformMakeIdentity(), CCAffineTransformIdentity));
}
