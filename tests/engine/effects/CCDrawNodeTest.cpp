// Draw node geometry: discs, capsules, fans with border bands or fringes, colour bytes and blend.
#include <cmath>

#include "EffectsTestSupport.h"
#include "effects/CCDrawNode.h"

using namespace cocos2d;
using effects_test::Bounds;
using effects_test::boundsOf;
using effects_test::DrawCall;

namespace {

// TearDown pops the autorelease pool before the recording base tears down, so nodes made with
// create() in a test are released there.
class CCDrawNodeTest : public effects_test::RecordingTest {
protected:
    void TearDown() override {
        CCPoolManager::sharedPoolManager()->pop();
        effects_test::RecordingTest::TearDown();
    }
};

TEST_F(CCDrawNodeTest, DotIsADiscInTruncatedNonPremultipliedBytesWithOneBlend) {
    CCDrawNode* node = CCDrawNode::create();
    // Bytes come from component × 255, truncated: 0.5→127, 0.25→63, 1→255, 0.5→127. RGB is not
    // multiplied by alpha, yet the source blend is GL_ONE.
    node->drawDot(ccp(10, 20), 5, ccc4f(0.5f, 0.25f, 1.0f, 0.5f));
    std::vector<DrawCall> calls = drawCalls(node);
    ASSERT_EQ(1u, calls.size());
    const DrawCall& call = calls[0];
    EXPECT_EQ(NULL, call.texture);
    EXPECT_EQ((GLenum)GL_ONE, call.blend.src);
    EXPECT_EQ((GLenum)GL_ONE_MINUS_SRC_ALPHA, call.blend.dst);
    // The disc is drawn as separate triangles of three vertices, each with its own index, so the
    // two counts match and divide by 3. At least 12 triangles are required.
    ASSERT_GE(call.vertices.size(), 3u * 12);
    EXPECT_EQ(0u, call.vertices.size() % 3);
    EXPECT_EQ(call.vertices.size(), call.indices.size());
    for (const ccV2F_C4B_T2F& v : call.vertices) {
        // Every vertex lies within radius 5 of (10, 20), allowing float slack. The x bounds of 5
        // and 15 show that the outline reaches the full radius.
        EXPECT_LE(std::hypot(v.vertices.x - 10, v.vertices.y - 20), 5.0f + 1e-4f);
        EXPECT_EQ(127, v.colors.r);
        EXPECT_EQ(63, v.colors.g);
        EXPECT_EQ(255, v.colors.b);
        EXPECT_EQ(127, v.colors.a);
    }
    Bounds b = boundsOf(call.vertices, 0, call.vertices.size());
    EXPECT_NEAR(5.0f, b.minX, 1e-3f);
    EXPECT_NEAR(15.0f, b.maxX, 1e-3f);
}

TEST_F(CCDrawNodeTest, SegmentIsABandWithRoundCaps) {
    CCDrawNode* node = CCDrawNode::create();
    // The width 2 acts as a radius. The capsule reaches 2 past each end (x −2 to 12) and 2 on each
    // side (y −2 to 2).
    node->drawSegment(ccp(0, 0), ccp(10, 0), 2, ccc4f(1, 1, 1, 1));
    std::vector<DrawCall> calls = drawCalls(node);
    ASSERT_EQ(1u, calls.size());
    Bounds b = boundsOf(calls[0].vertices, 0, calls[0].vertices.size());
    EXPECT_NEAR(-2.0f, b.minX, 1e-3f);
    EXPECT_NEAR(12.0f, b.maxX, 1e-3f);
    EXPECT_NEAR(-2.0f, b.minY, 1e-3f);
    EXPECT_NEAR(2.0f, b.maxY, 1e-3f);
    for (const ccV2F_C4B_T2F& v : calls[0].vertices) {
        // Clamping x to the segment's 0–10 span gives the nearest point on the segment, and each
        // vertex must lie within 2 of it.
        float x = std::max(0.0f, std::min(10.0f, v.vertices.x));
        EXPECT_LE(std::hypot(v.vertices.x - x, v.vertices.y), 2.0f + 1e-4f) << "inside the capsule";
    }
}

TEST_F(CCDrawNodeTest, PolygonFillsAFanAndBandsItsEdges) {
    const ccColor4F fill = ccc4f(1, 0, 0, 1);
    const ccColor4F border = ccc4f(0, 0, 1, 1);
    // With a visible border, the fan covers the whole square and a band of half-width 1 straddles
    // each edge. With width 0, or a border colour of alpha 0, the fan is inset by 0.5 and a 0.5
    // fringe in the fill colour straddles each edge.
    const struct {
        const char* name;
        float borderWidth;
        ccColor4F borderColor;
        float fillInset;     // how far the fan sits inside the square
        float bandHalfWidth; // the band runs this far either side of each edge
        ccColor4F bandColor;
    } cases[] = {
        {"border", 1.0f, border, 0.0f, 1.0f, border},
        {"no border: fringe in the fill colour", 0.0f, border, 0.5f, 0.5f, fill},
        {"invisible border colour: fringe", 3.0f, ccc4f(0, 0, 1, 0), 0.5f, 0.5f, fill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCDrawNode* node = CCDrawNode::create();
        CCPoint square[] = {ccp(0, 0), ccp(10, 0), ccp(10, 10), ccp(0, 10)};
        node->drawPolygon(square, 4, fill, c.borderWidth, c.borderColor);
        std::vector<DrawCall> calls = drawCalls(node);
        ASSERT_EQ(1u, calls.size());
        const std::vector<ccV2F_C4B_T2F>& v = calls[0].vertices;
        // A fan over n vertices has n−2 triangles of 3 vertices, which is 6 for the square. Each
        // edge's band adds 2 triangles (6 vertices), 24 for the four edges, so the expected total
        // is 30.
        const size_t fanVertices = (4 - 2) * 3;
        ASSERT_EQ(fanVertices + 4 * 6, v.size());
        // v[0] and v[3] are the first corners of the first two triangles.
        EXPECT_EQ(v[0].vertices.x, v[3].vertices.x) << "the fan starts every triangle at vertex 0";

        Bounds fan = boundsOf(v, 0, fanVertices);
        EXPECT_NEAR(c.fillInset, fan.minX, 1e-4f);
        EXPECT_NEAR(10 - c.fillInset, fan.maxY, 1e-4f);
        Bounds band = boundsOf(v, fanVertices, v.size());
        EXPECT_NEAR(-c.bandHalfWidth, band.minX, 1e-4f);
        EXPECT_NEAR(10 + c.bandHalfWidth, band.maxX, 1e-4f);
        EXPECT_NEAR(-c.bandHalfWidth, band.minY, 1e-4f);

        // The last vertex belongs to the last edge's band, so it carries the band colour as
        // truncated bytes, while v[0] carries the fill's red at 255.
        ccColor4B bandBytes = v.back().colors;
        EXPECT_EQ((GLubyte)(c.bandColor.b * 255), bandBytes.b);
        EXPECT_EQ((GLubyte)(c.bandColor.r * 255), bandBytes.r);
        EXPECT_EQ(255, v[0].colors.r);
    }
}

TEST_F(CCDrawNodeTest, ShapesAccumulateUntilClearAndFollowTheNodeTransform) {
    CCDrawNode* node = CCDrawNode::create();
    node->drawDot(ccp(0, 0), 1, ccc4f(1, 1, 1, 1));
    size_t one = drawCalls(node)[0].vertices.size();
    node->drawDot(ccp(0, 0), 1, ccc4f(1, 1, 1, 1));
    // A second dot doubles the vertices of the same single call, so shapes collect in one buffer.
    EXPECT_EQ(2 * one, drawCalls(node)[0].vertices.size());

    // After the node moves to (100, 50), the first radius-1 dot at the origin spans x 99 to 101
    // and y 49 to 51 in the recorded vertices.
    node->setPosition(ccp(100, 50));
    Bounds b = boundsOf(drawCalls(node)[0].vertices, 0, one);
    EXPECT_NEAR(99.0f, b.minX, 1e-3f);
    EXPECT_NEAR(51.0f, b.maxY, 1e-3f);

    node->clear();
    // clear removes every shape, so the node records no call at all.
    EXPECT_TRUE(drawCalls(node).empty());

    CCPoint line[] = {ccp(0, 0), ccp(1, 1)};
    // With only 2 points, drawPolygon adds nothing, so the node is still empty after clear.
    node->drawPolygon(line, 2, ccc4f(1, 1, 1, 1), 1, ccc4f(1, 1, 1, 1));
    EXPECT_TRUE(drawCalls(node).empty()) << "fewer than 3 vertices draw nothing";
}

} // namespace
