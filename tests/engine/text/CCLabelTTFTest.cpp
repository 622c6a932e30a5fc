// TrueType labels: sizes from the text, boxes with alignment, re-rendering, font lookup, Chinese
// text, and the glyph pixels a label draws on a headless device.
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "../render/RenderTestSupport.h"
#include "text/CCLabelTTF.h"
#include "text/CCTextRasterizer.h"

using namespace cocos2d;

namespace {

class CCLabelTTFTest : public render_test::RenderTest {
protected:
    /** Columns [first, last] of the texture that hold ink (alpha > 0); (-1, -1) for none. */
    std::pair<int, int> inkColumns(CCLabelTTF* label) {
        // Reads the label's rendered texture directly from its pixel data, not from a drawn frame.
        CCTexture2D* texture = label->getTexture();
        int w = (int)texture->getPixelsWide();
        int h = (int)texture->getPixelsHigh();
        const unsigned char* pixels = texture->getPixelData();
        std::pair<int, int> columns(-1, -1);
        // Scans column by column and stops in each column at its first inked row. The first inked
        // column is stored once and the last one is overwritten, so the pair ends up holding the
        // outermost inked columns.
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                // Offset 3 within each 4-byte RGBA pixel is the alpha byte; rows are taken as
                // exactly w pixels wide.
                if (pixels[((size_t)y * w + x) * 4 + 3] > 0) {
                    columns.first = columns.first < 0 ? x : columns.first;
                    columns.second = x;
                    break;
                }
            }
        }
        return columns;
    }
};

TEST_F(CCLabelTTFTest, ContentSizeFollowsTheTextLines) {
    CCLabelTTF* one = CCLabelTTF::create("Hello", "Arial", 32);
    ASSERT_TRUE(one != NULL);
    CCSize line = one->getContentSize();
    // One line at size 32 must be at least 32 high but under 48, and "Hello" must be wider than
    // 40.
    EXPECT_GT(line.width, 40.0f);
    EXPECT_GE(line.height, 32.0f);
    EXPECT_LT(line.height, 48.0f);
    EXPECT_TRUE(one->getAnchorPoint().equals(ccp(0.5f, 0.5f)));

    CCLabelTTF* two = CCLabelTTF::create("Hello\nHi", "Arial", 32);
    // Two lines take the width of the widest line and twice the height of one line.
    EXPECT_EQ(line.width, two->getContentSize().width) << "the widest line";
    EXPECT_EQ(2 * line.height, two->getContentSize().height);

    // Empty text gives a zero size both at creation and after setString to "".
    CCLabelTTF* empty = CCLabelTTF::create("", "Arial", 32);
    ASSERT_TRUE(empty != NULL);
    EXPECT_TRUE(empty->getContentSize().equals(CCSizeZero));
    one->setString("");
    EXPECT_TRUE(one->getContentSize().equals(CCSizeZero));

    // Creating a label with no arguments gives empty text in Helvetica at size 12.
    CCLabelTTF* fallback = CCLabelTTF::create();
    EXPECT_STREQ("", fallback->getString());
    EXPECT_STREQ("Helvetica", fallback->getFontName());
    EXPECT_EQ(12.0f, fallback->getFontSize());
}

TEST_F(CCLabelTTFTest, RendersAgainOnlyWhenSomethingChanged) {
    CCLabelTTF* label = CCLabelTTF::create("12", "Arial", 20);
    CCTexture2D* first = label->getTexture();
    // Setting the same string keeps the texture; a different string renders a new one.
    label->setString("12");
    EXPECT_EQ(first, label->getTexture());
    label->setString("123");
    EXPECT_NE(first, label->getTexture());
    EXPECT_STREQ("123", label->getString());

    float width = label->getContentSize().width;
    label->setFontSize(40);
    // Doubling the size from 20 to 40 must grow the width by more than half.
    EXPECT_GT(label->getContentSize().width, width * 1.5f);
    label->setFontName("Verdana-Bold");
    EXPECT_STREQ("Verdana-Bold", label->getFontName());
}

TEST_F(CCLabelTTFTest, TextsRenderedAgainAreTheTextsAsFirstRendered) {
    // Texts that differ from the first in one thing that decides their pixels each: rendered again,
    // every one gives the pixels it gave when nothing was rendered before it.
    ccTextDefinition first;
    first.text = "Best: 12";
    first.fontName = "Arial";
    first.fontSize = 24;
    first.boxWidth = 200;
    first.boxHeight = 60;
    std::vector<ccTextDefinition> texts(8, first);
    texts[1].text = "Best: 13";
    texts[2].fontName = "Arial-Bold";
    texts[3].fontSize = 30;
    texts[4].boxWidth = 150;
    texts[5].boxHeight = 80;
    texts[6].hAlign = kCCTextAlignmentLeft;
    texts[7].vAlign = kCCVerticalTextAlignmentBottom;
    std::vector<ccTextImage> alone;
    for (const ccTextDefinition& text : texts) {
        // Closing the fonts before each render gives every text a cold-start render as its
        // reference.
        ccCloseFonts(); // nothing rendered before
        alone.push_back(ccRenderText(text));
        ASSERT_GT(alone.back().width, 0) << text.text;
    }
    ccCloseFonts();
    // Both passes run without closing the fonts, so each text renders with the other fonts and
    // sizes already open. Any state carried from one render to the next would show up as a changed
    // size or changed pixels.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < texts.size(); ++i) {
            const ccTextImage again = ccRenderText(texts[i]);
            EXPECT_EQ(alone[i].width, again.width) << "text " << i << ", pass " << pass;
            EXPECT_EQ(alone[i].height, again.height) << "text " << i << ", pass " << pass;
            EXPECT_TRUE(alone[i].pixels == again.pixels) << "text " << i << ", pass " << pass;
        }
    }
}

TEST_F(CCLabelTTFTest, TextIsAlignedInsideTheDimensions) {
    const struct {
        CCTextAlignment alignment;
        int inkFrom; // the ink's middle column lies in [inkFrom, inkTo)
        int inkTo;
    } cases[] = {
        {kCCTextAlignmentLeft, 0, 50},
        {kCCTextAlignmentCenter, 75, 125},
        {kCCTextAlignmentRight, 150, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        // The box is 200 x 100. The label's content size must equal the box whatever the text's
        // own extent.
        CCLabelTTF* label = CCLabelTTF::create("Hi", "Arial", 20, CCSizeMake(200, 100), c.alignment);
        ASSERT_TRUE(label != NULL);
        EXPECT_TRUE(label->getContentSize().equals(CCSizeMake(200, 100)));
        std::pair<int, int> ink = inkColumns(label);
        // This is the middle column of the inked span. Left alignment must keep it below 50,
        // centre alignment within 25 of 100, and right alignment at 150 or more.
        int middle = (ink.first + ink.second) / 2;
        EXPECT_GE(middle, c.inkFrom);
        EXPECT_LT(middle, c.inkTo);
    }
    // A width of 80 with height 0 fixes the width and lets the height grow. Six words must wrap to
    // more than three single-line heights.
    CCLabelTTF* wrapped = CCLabelTTF::create("one two three four five six", "Arial", 20, CCSizeMake(80, 0),
                                             kCCTextAlignmentLeft);
    EXPECT_EQ(80.0f, wrapped->getContentSize().width);
    EXPECT_GT(wrapped->getContentSize().height,
              3 * CCLabelTTF::create("one", "Arial", 20)->getContentSize().height - 1)
        << "a width alone wraps the text";
}

TEST_F(CCLabelTTFTest, FontNamesResolveToInstalledFonts) {
    // Each name, including a path to a file that does not exist, must resolve to some font file
    // and render a label of nonzero width.
    for (const char* name : {"Arial", "Helvetica", "Verdana-Bold", "Futura", "Anton", "Thonburi",
                             "Marker Felt", "American Typewriter", "missing/Nothing.ttf"}) {
        SCOPED_TRACE(name);
        ccFontFace face = ccResolveFontFace(name, "Score 12");
        EXPECT_FALSE(face.file.empty());
        CCLabelTTF* label = CCLabelTTF::create("Score 12", name, 24);
        EXPECT_GT(label->getContentSize().width, 0.0f);
    }
    ccFontFace plain = ccResolveFontFace("DejaVu Sans", "a");
    ccFontFace bold = ccResolveFontFace("DejaVu Sans-Bold", "a");
    // A -Bold name passes if it gives a different file or asks for synthesized bold on the same
    // one.
    EXPECT_TRUE(bold.file != plain.file || bold.synthesizeBold) << "-Bold picks a bold face";
    EXPECT_EQ(plain.file, ccResolveFontFace(plain.file, "a").file) << "a font file path is used as it is";
}

TEST_F(CCLabelTTFTest, ChineseTextGetsAFontThatHasItsCharacters) {
    const std::string text = "\xE5\x88\x86\xE4\xBA\xAB\xE6\x88\x90\xE7\xBB\xA9"; // four CJK characters
    ccFontFace face = ccResolveFontFace("Arial", text);
    ASSERT_FALSE(face.file.empty());
    // Initialises SDL_ttf only if it is not running already, since earlier rendering may have
    // started it.
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), 20, face.index);
    ASSERT_TRUE(font != NULL);
    // Each decoded code point must be present in the resolved face, not only the first.
    for (char32_t c : ccUTF8ToUTF32(text)) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << (unsigned)c;
    }
    TTF_CloseFont(font);

    // A font name without these characters still draws them: the width exceeds four 20-pixel cells
    // and some column has ink.
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Verdana-Bold", 30);
    EXPECT_GT(label->getContentSize().width, 4 * 20.0f);
    EXPECT_GE(inkColumns(label).first, 0);
}

TEST_F(CCLabelTTFTest, DrawsTintedGlyphPixelsInsideItsBoxOnly) {
    CCLabelTTF* label = CCLabelTTF::create("WWW", "Arial", 40);
    label->setColor(ccc3(255, 0, 0));
    // Centres the label in the 320 x 480 frame.
    label->setPosition(ccp(160, 240));
    renderFrame(label);
    CCRect box = label->boundingBox();
    int inside = 0;
    int outside = 0;
    // Every non-black pixel of the frame is checked. It must lie in the bounding box, tested at
    // the pixel's centre, and have no green or blue, since the tint is (255, 0, 0) on black.
    for (int y = 0; y < kFrameH; ++y) {
        for (int x = 0; x < kFrameW; ++x) {
            render_test::Pixel p = at(x, y);
            if (p.r == 0 && p.g == 0 && p.b == 0) {
                continue;
            }
            bool in = box.containsPoint(ccp(x + 0.5f, y + 0.5f));
            inside += in ? 1 : 0;
            outside += in ? 0 : 1;
            EXPECT_EQ(0, p.g);
            EXPECT_EQ(0, p.b);
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(0, outside);
}

} // namespace
