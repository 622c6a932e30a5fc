// The resources' font rules: a font name no desktop installs resolves to the installed face its rules
// name, so a game's display font still draws in its kind of face.
#include <string>

#include <gtest/gtest.h>

#include "text/CCTextRasterizer.h"

using namespace cocos2d;

TEST(FontRulesTest, AntonResolvesToABoldNarrowFace) {
    const ccFontFace anton = ccResolveFontFace("Anton", "0123");
    ASSERT_FALSE(anton.file.empty());
    EXPECT_NE(std::string::npos, anton.file.find("Narrow-Bold")) << anton.file;
    EXPECT_FALSE(anton.synthesizeBold) << "a real bold face";
    EXPECT_EQ(std::string::npos, ccResolveFontFace("Arial", "0").file.find("Narrow"))
        << "other names keep theirs";
}

TEST(FontRulesTest, ClosingTheFontsAtExitLeavesTextThatRendersAlikeAfterwards) {
    ccTextDefinition definition;
    definition.text = "Best 12";
    definition.fontName = "Anton";
    definition.fontSize = 40;
    const ccTextImage before = ccRenderText(definition);
    ASSERT_GT(before.width, 0);

    ccCloseFonts();
    EXPECT_NE(std::string::npos, ccResolveFontFace("Anton", "0123").file.find("Narrow-Bold"))
        << "the font rules come back with the font library";
    const ccTextImage after = ccRenderText(definition);
    EXPECT_EQ(before.width, after.width);
    EXPECT_EQ(before.height, after.height);
    EXPECT_EQ(before.pixels, after.pixels);
}
