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
