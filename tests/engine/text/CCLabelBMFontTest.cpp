// Bitmap-font labels against a tiny .fnt written by the test: glyph placement, kerning, skipped
// characters, the content size rule, sprite reuse, colour cascade and bad files.
#include <string>

#include "../render/RenderTestSupport.h"
#include "render/CCSprite.h"
#include "text/CCLabelBMFont.h"

using namespace cocos2d;

namespace {

// lineHeight 16. A: 10x12 at offset (1, 2), advance 11. B: 8x10 at (0, 4), advance 9.
// W: 14x12, advance 10 (wider than its advance). Kerning A then B: -2.
const char* kFnt = "info face=\"tiny\" size=16 bold=0 padding=1,2,3,4 spacing=1,1\n"
                   "common lineHeight=16 base=13 scaleW=64 scaleH=64 pages=1 packed=0\n"
                   "page id=0 file=\"tiny.png\"\n"
                   "chars count=3\n"
                   "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=11 page=0 chnl=15\n"
                   "char id=66 x=10 y=0 width=8 height=10 xoffset=0 yoffset=4 xadvance=9 page=0 chnl=15\n"
                   "char id=87 x=20 y=0 width=14 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                   "kernings count=1\n"
                   "kerning first=65 second=66 amount=-2\n";

class CCLabelBMFontTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        render_test::RenderTest::SetUp();
        render_test::writeFile(path("tiny.fnt"), kFnt);
        render_test::writePng(path("tiny.png"), 64, 64, [](int, int) { return ccc4(255, 255, 255, 255); });
    }
    void TearDown() override {
        CCLabelBMFont::purgeCachedData();
        render_test::RenderTest::TearDown();
    }

    CCLabelBMFont* make(const char* text) {
        CCLabelBMFont* label = CCLabelBMFont::create(text, path("tiny.fnt").c_str());
        EXPECT_TRUE(label != NULL);
        return label;
    }

    CCSprite* glyph(CCLabelBMFont* label, int index) { return (CCSprite*)label->getChildByTag(index); }
};

TEST_F(CCLabelBMFontTest, GlyphsSitWherePenOffsetsAndKerningPutThem) {
    const struct {
        const char* text;
        int index;  // character index = tag = z order
        float x, y; // glyph centre
        float w, h; // glyph size
    } cases[] = {
        {"AB", 0, 6, 8, 10, 12},   // 0 + 1 + 10/2, 16 - 2 - 12/2
        {"AB", 1, 13, 7, 8, 10},   // 11 + 0 + 8/2 - 2 (kerning), 16 - 4 - 10/2
        {"AZB", 2, 13, 7, 8, 10},  // Z is not in the font: skipped, A-B kerning still applies
        {"B\nA", 0, 4, 23, 8, 10}, // two lines: the first sits one line height up
        {"B\nA", 2, 6, 8, 10, 12}, // the pen starts again at 0 on the second line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " #" << c.index);
        CCLabelBMFont* label = make(c.text);
        CCSprite* sprite = glyph(label, c.index);
        ASSERT_TRUE(sprite != NULL);
        EXPECT_EQ(c.index, sprite->getZOrder());
        EXPECT_FLOAT_EQ(c.x, sprite->getPosition().x);
        EXPECT_FLOAT_EQ(c.y, sprite->getPosition().y);
        EXPECT_TRUE(sprite->getContentSize().equals(CCSizeMake(c.w, c.h)));
    }
    EXPECT_TRUE(glyph(make("AZB"), 1) == NULL);
}

TEST_F(CCLabelBMFontTest, ContentSizeIsTheLongestPenPlusTheLastGlyphsOverhang) {
    const struct {
        const char* text;
        float width;
        float height;
    } cases[] = {
        {"AB", 18, 16},    // 11 + 9 - 2
        {"A", 11, 16},     // advance covers the glyph
        {"W", 14, 16},     // 10 + (14 - 10)
        {"WA", 21, 16},    // the overhang counts for the last glyph only
        {"AB\nA", 18, 32}, // two lines
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(make(c.text)->getContentSize().equals(CCSizeMake(c.width, c.height)));
    }
    CCLabelBMFont* label = make("AB");
    EXPECT_TRUE(label->getAnchorPoint().equals(ccp(0.5f, 0.5f)));
}

TEST_F(CCLabelBMFontTest, SetStringReusesAndHidesGlyphSprites) {
    CCLabelBMFont* label = make("AB");
    CCSprite* second = glyph(label, 1);
    label->setString("A");
    EXPECT_STREQ("A", label->getString());
    EXPECT_EQ(2u, label->getChildrenCount());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(glyph(label, 0)->isVisible());
    EXPECT_TRUE(label->getContentSize().equals(CCSizeMake(11, 16)));
    label->setString("AB");
    EXPECT_EQ(second, glyph(label, 1));
    EXPECT_TRUE(second->isVisible());
}

TEST_F(CCLabelBMFontTest, ColourAndOpacityCascadeToTheGlyphs) {
    CCLabelBMFont* label = make("AB");
    label->setColor(ccc3(255, 0, 0));
    label->setOpacity(128);
    label->setString("ABA");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ccc3BEqual(ccc3(255, 0, 0), glyph(label, i)->getDisplayedColor())) << i;
        EXPECT_EQ(128, glyph(label, i)->getDisplayedOpacity()) << i;
    }
}

TEST_F(CCLabelBMFontTest, CentredLinesShareTheWidestLinesMiddle) {
    CCLabelBMFont* label = CCLabelBMFont::create("AB\nA", path("tiny.fnt").c_str(), kCCLabelAutomaticWidth,
                                                 kCCTextAlignmentCenter);
    ASSERT_TRUE(label != NULL);
    // Line widths (right edge of the last glyph): "AB" 17, "A" 11; content width 18.
    EXPECT_FLOAT_EQ(6 + 0.5f, glyph(label, 0)->getPosition().x);
    EXPECT_FLOAT_EQ(6 + 3.5f, glyph(label, 3)->getPosition().x);
}

TEST_F(CCLabelBMFontTest, BadFilesGiveNullOrAnEmptyLabel) {
    EXPECT_EQ(NULL, CCLabelBMFont::create("1", path("missing.fnt").c_str()));
    render_test::writeFile(path("junk.fnt"), "this is not a font\n");
    EXPECT_EQ(NULL, CCLabelBMFont::create("1", path("junk.fnt").c_str()));
    EXPECT_TRUE(render_test::logMentions("junk.fnt"));

    std::string noPage = kFnt;
    noPage.replace(noPage.find("tiny.png"), 8, "gone.png");
    render_test::writeFile(path("nopage.fnt"), noPage);
    CCLabelBMFont* label = CCLabelBMFont::create("AB", path("nopage.fnt").c_str());
    ASSERT_TRUE(label != NULL);
    EXPECT_EQ(0u, label->getChildrenCount());
    EXPECT_TRUE(label->getContentSize().equals(CCSizeMake(18, 16)));
}

TEST_F(CCLabelBMFontTest, ValuesOutOfBoundsAreRefused) {
    // Each row replaces one piece of the tiny font with an extreme value. A refused glyph or kerning
    // pair is left out (B then has no glyph, or A-B no kerning); a refused line height refuses the font.
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        bool fontKept;
        float widthOfAB; // content width of "AB"; 0 for a refused font
    };
    const Case cases[] = {
        {"kerning huge", "amount=-2", "amount=2147483647", true, 20},
        {"kerning past long", "amount=-2", "amount=-99999999999999999999", true, 20},
        {"advance huge", "xadvance=9", "xadvance=2000000000", true, 11},
        {"offset huge", "yoffset=4", "yoffset=-40000", true, 11},
        {"rectangle huge", "width=8", "width=99999", true, 11},
        {"line height huge", "lineHeight=16", "lineHeight=2147483647", false, 0},
        {"line height negative", "lineHeight=16", "lineHeight=-5", false, 0},
        {"padding huge", "padding=1,2,3,4", "padding=1,2,3,2147483648", true, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fnt = kFnt;
        fnt.replace(fnt.find(c.from), std::string(c.from).size(), c.to);
        const std::string file = path(std::string("extreme-") + std::to_string(&c - cases) + ".fnt");
        render_test::writeFile(file, fnt);
        render_test::capturedLog().clear();
        CCLabelBMFont* label = CCLabelBMFont::create("AB", file.c_str());
        EXPECT_EQ(c.fontKept, label != NULL);
        EXPECT_TRUE(render_test::logMentions("bounds") || render_test::logMentions("refused"));
        if (label) {
            EXPECT_FLOAT_EQ(c.widthOfAB, label->getContentSize().width);
        }
    }
}

TEST_F(CCLabelBMFontTest, ALongTextOfWideGlyphsDoesNotOverflowThePen) {
    std::string fnt = kFnt;
    fnt.replace(fnt.find("xadvance=11"), 11, "xadvance=4096");
    fnt.replace(fnt.find("amount=-2"), 9, "amount=4096");
    fnt.replace(fnt.find("tiny.png"), 8, "gone.png"); // no page: the pen runs without glyph sprites
    render_test::writeFile(path("wide.fnt"), fnt);
    std::string text;
    for (int i = 0; i < 300000; ++i)
        text += "AB";
    CCLabelBMFont* label = CCLabelBMFont::create(text.c_str(), path("wide.fnt").c_str());
    ASSERT_TRUE(label != NULL);
    EXPECT_GT(label->getContentSize().width, 2.0e9f);
}

} // namespace
