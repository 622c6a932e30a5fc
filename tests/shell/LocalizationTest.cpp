// The localisation dictionary: the file chosen by the device language, missing keys and a
// missing file.
#include "shell/Localization.h"
#include "tests/support/ShellTestSupport.h"

#include <gtest/gtest.h>

USING_NS_CC;

namespace {

// Points the file utils at a temporary resource folder for one test.
class LocalizationTest : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp, so the environment already points at the
    // temporary folder when the file utils are purged and rebuilt.
    void SetUp() override { CCFileUtils::purgeFileUtils(); }
    void TearDown() override {
        // Releasing the dictionary lets LocalizedStringBeforeLaunch, which asserts it is null,
        // pass in any order.
        CC_SAFE_RELEASE_NULL(g_localizedStrings);
        CCFileUtils::purgeFileUtils();
    }

    onetap_test::TempResourceDir m_resources;
    onetap_test::ScopedEnv m_resourceDir{"ONETAP_RESOURCE_DIR", m_resources.dir().c_str()};
};

TEST_F(LocalizationTest, OnlyChineseReadsTheChineseFile) {
    struct Case {
        ccLanguageType language;
        const char* file;
    };
    const Case cases[] = {
        {kLanguageChinese, "localstr_ch_s.plist"}, {kLanguageEnglish, "localstr.plist"},
        {kLanguageJapanese, "localstr.plist"},     {kLanguageKorean, "localstr.plist"},
        {kLanguageArabic, "localstr.plist"},
    };
    // Only Chinese maps to the Chinese file, and each other listed language falls back to the
    // default one.
    for (const Case& c : cases)
        EXPECT_STREQ(c.file, localizationFileFor(c.language)) << c.language;
}

TEST_F(LocalizationTest, LoadsTheDictionaryOfTheLanguage) {
    m_resources.writeStringsPlist("localstr.plist", {{"appname", "One Tap"}, {"best", "Best"}});
    m_resources.writeStringsPlist("localstr_ch_s.plist", {{"appname", u8"一点"}});

    loadLocalizedStrings(kLanguageEnglish);
    EXPECT_STREQ("One Tap", localizedString("appname"));
    EXPECT_STREQ("Best", localizedString("best"));
    EXPECT_STREQ("", localizedString("no-such-key"));

    loadLocalizedStrings(kLanguageChinese);
    EXPECT_STREQ(u8"一点", localizedString("appname"));
    // "best" is in the English file only, so an empty result shows the dictionary is replaced, not
    // merged.
    EXPECT_STREQ("", localizedString("best"));
}

TEST_F(LocalizationTest, MissingOrBrokenFileGivesEmptyTexts) {
    loadLocalizedStrings(kLanguageEnglish);
    // A missing or unparsable file still leaves a non-null dictionary, so lookups return empty
    // text.
    ASSERT_NE(nullptr, g_localizedStrings);
    EXPECT_STREQ("", localizedString("appname"));

    m_resources.writeFile("localstr_ch_s.plist", "not a property list");
    loadLocalizedStrings(kLanguageChinese);
    ASSERT_NE(nullptr, g_localizedStrings);
    EXPECT_STREQ("", localizedString("appname"));
}

TEST(LocalizedStringBeforeLaunch, GivesEmptyText) {
    // This relies on every earlier test having released the dictionary.
    ASSERT_EQ(nullptr, g_localizedStrings);
    EXPECT_STREQ("", localizedString("appname"));
}

} // namespace
