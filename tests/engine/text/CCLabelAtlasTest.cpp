// Char-map labels: cells picked from the start character, layout, content size, the plist form
// and the tint the quads are drawn with.
#include <string>

#include "../effects/EffectsTestSupport.h"
#include "../render/RenderTestSupport.h"
#include "tests/support/ShellTestSupport.h"
#include "text/CCLabelAtlas.h"

using namespace cocos2d;

namespace {

// A 40 x 20 char map of 10 x 10 cells: 4 per row, 2 rows, starting at '0'.
class CCLabelAtlasTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        render_test::RenderTest::SetUp();
        // Writes a uniform map that every test in this fixture loads; these tests read quad
        // geometry and tint, not texels.
        render_test::writePng(path("digits.png"), 40, 20, [](int, int) { return ccc4(255, 255, 255, 200); });
    }

    CCLabelAtlas* make(const char* text) {
        // With 10 x 10 cells and start character '0', character c takes cell c - '0', counted
        // along rows of four cells.
        CCLabelAtlas* label = CCLabelAtlas::create(text, path("digits.png").c_str(), 10, 10, '0');
        EXPECT_TRUE(label != NULL);
        return label;
    }
};

TEST_F(CCLabelAtlasTest, EachCharacterTakesItsCellAndItsSlot) {
    CCLabelAtlas* label = make("057");
    // Each character adds 10 to the width and the label is one cell high, so three characters give
    // 30 x 10.
    EXPECT_TRUE(label->getContentSize().equals(CCSizeMake(30, 10)));
    EXPECT_TRUE(label->getAnchorPoint().equals(CCPointZero));
    ASSERT_EQ(3u, label->getQuadsToDraw());

    const struct {
        int index;
        float left, top; // texture coordinates of the cell's top-left corner
    } cases[] = {
        {0, 0.0f, 0.0f},  // '0': cell 0
        {1, 0.25f, 0.5f}, // '5': cell 5 = column 1, row 1
        {2, 0.75f, 0.5f}, // '7': cell 7 = column 3, row 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const ccV2F_C4B_T2F_Quad& quad = label->getQuads()[c.index];
        // Quad i spans x from 10 i to 10 (i + 1). Across the 40 x 20 map, u steps by 10/40 = 0.25
        // per column and v by 10/20 = 0.5 per row. For example, '7' is cell 7, so its column is 7
        // % 4 = 3 (u 0.75) and its row is 7 / 4 = 1 (v 0.5).
        EXPECT_FLOAT_EQ(10.0f * c.index, quad.bl.vertices.x);
        EXPECT_FLOAT_EQ(10.0f * (c.index + 1), quad.tr.vertices.x);
        EXPECT_FLOAT_EQ(10.0f, quad.tr.vertices.y);
        EXPECT_FLOAT_EQ(c.left, quad.tl.texCoords.u);
        EXPECT_FLOAT_EQ(c.top, quad.tl.texCoords.v);
        EXPECT_FLOAT_EQ(c.left + 0.25f, quad.br.texCoords.u);
        EXPECT_FLOAT_EQ(c.top + 0.5f, quad.br.texCoords.v);
    }

    // Shortening the string shrinks both the content size and the quad count to the new length.
    label->setString("12");
    EXPECT_STREQ("12", label->getString());
    EXPECT_TRUE(label->getContentSize().equals(CCSizeMake(20, 10)));
    EXPECT_EQ(2u, label->getQuadsToDraw());
}

TEST_F(CCLabelAtlasTest, ColourIsScaledByOpacityForAPremultipliedMap) {
    CCLabelAtlas* label = make("1");
    label->setColor(ccc3(255, 100, 0));
    label->setOpacity(128);
    effects_test::RecordingDevice recorder;
    // The recorder takes the draw call in place of the headless device. The real device is put
    // back before the stack recorder goes out of scope.
    CCRenderDevice::setCurrent(&recorder);
    label->visit();
    CCRenderDevice::setCurrent(m_device);
    ASSERT_EQ(1u, recorder.calls.size());
    // With a premultiplied map, each colour channel is scaled by opacity. Red becomes 255 * 128 /
    // 255 = 128, and green becomes 100 * 128 / 255 = 50.2, which is kept as 50.
    ccColor4B tint = recorder.calls[0].vertices[0].colors;
    EXPECT_EQ(128, tint.r);
    EXPECT_EQ(50, tint.g);
    EXPECT_EQ(128, tint.a);
    EXPECT_EQ((GLenum)GL_ONE, recorder.calls[0].blend.src);
}

TEST_F(CCLabelAtlasTest, PlistDescribesTheCharMap) {
    onetap_test::TempResourceDir dir;
    render_test::writePng(dir.path("map.png"), 40, 20, [](int, int) { return ccc4(255, 255, 255, 255); });
    const struct {
        const char* version;
        bool created;
    } cases[] = {{"1", true}, {"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // firstChar 48 is the code of '0', so this plist describes the same map as the direct
        // form, and '5' gets left u 0.25.
        std::string plist = dir.writeFile(
            "map.plist",
            onetap_test::plistDocument(std::string("<dict><key>version</key><integer>") + c.version +
                                       "</integer><key>textureFilename</key><string>map.png</string>"
                                       "<key>itemWidth</key><integer>10</integer>"
                                       "<key>itemHeight</key><integer>10</integer>"
                                       "<key>firstChar</key><integer>48</integer></dict>"));
        CCLabelAtlas* label = CCLabelAtlas::create("05", plist.c_str());
        ASSERT_EQ(c.created, label != NULL);
        if (label) {
            EXPECT_TRUE(label->getContentSize().equals(CCSizeMake(20, 10)));
            EXPECT_FLOAT_EQ(0.25f, label->getQuads()[1].tl.texCoords.u);
        }
    }
}

TEST_F(CCLabelAtlasTest, MissingCharMapGivesNull) {
    // A missing image and a missing plist both give NULL from their factory.
    EXPECT_EQ(NULL, CCLabelAtlas::create("1", path("missing.png").c_str(), 10, 10, '0'));
    EXPECT_EQ(NULL, CCLabelAtlas::create("1", path("missing.plist").c_str()));
}

} // namespace
