// The configuration reply handler on its own: the version rules, the Chinese maxima, the
// work-hours rule, the recommended apps, and untrusted bodies.
#include "shell/Config.h"
#include "tests/support/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <string>

USING_NS_CC;

namespace {

// The switches a reply can change, in one comparable record.
struct Switches {
    // These initial values are what the tests expect right after resetConfigToDefaults: adtimes 4,
    // admob 1, everything else 0.
    int rate = 0, unlock = 0, hintShare = 0, recommendMode = 0, adTimes = 4, admob = 1, cb = 0;
    int hidePromote = 0, workTimeOpen = 0, forReview = 0;

    static Switches current() {
        Switches s;
        s.rate = g_configRate;
        s.unlock = g_configUnlock;
        s.hintShare = g_configHintShare;
        s.recommendMode = g_configRecommendMode;
        s.adTimes = g_configAdTimes;
        s.admob = g_configAdmob;
        s.cb = g_configCb;
        s.hidePromote = g_configHidePromote;
        s.workTimeOpen = g_configWorkTimeOpen;
        s.forReview = g_configForReview;
        return s;
    }
    // Compares all ten switches. The operator<< below lets EXPECT_EQ print both records when they
    // differ.
    bool operator==(const Switches& o) const {
        return rate == o.rate && unlock == o.unlock && hintShare == o.hintShare &&
               recommendMode == o.recommendMode && adTimes == o.adTimes && admob == o.admob && cb == o.cb &&
               hidePromote == o.hidePromote && workTimeOpen == o.workTimeOpen && forReview == o.forReview;
    }
};

std::ostream& operator<<(std::ostream& out, const Switches& s) {
    return out << "{rate " << s.rate << ", unlock " << s.unlock << ", hintshare " << s.hintShare
               << ", recommendmode " << s.recommendMode << ", adtimes " << s.adTimes << ", admob " << s.admob
               << ", cb " << s.cb << ", hidepromote " << s.hidePromote << ", worktimeopen " << s.workTimeOpen
               << ", forreview " << s.forReview << "}";
}

// Starts from the defaults and overwrites only the named switches, using the JSON member names.
// Any name not among the first nine lands on forReview.
Switches switches(std::initializer_list<std::pair<const char*, int>> changes) {
    Switches s;
    for (const auto& [name, value] : changes) {
        const std::string n = name;
        int* field = n == "rate"            ? &s.rate
                     : n == "unlock"        ? &s.unlock
                     : n == "hintshare"     ? &s.hintShare
                     : n == "recommendmode" ? &s.recommendMode
                     : n == "adtimes"       ? &s.adTimes
                     : n == "admob"         ? &s.admob
                     : n == "cb"            ? &s.cb
                     : n == "hidepromote"   ? &s.hidePromote
                     : n == "worktimeopen"  ? &s.workTimeOpen
                                            : &s.forReview;
        *field = value;
    }
    return s;
}

class ConfigReplyTest : public ::testing::Test {
protected:
    // Loops in this file call SetUp again by hand, so every case starts from reset globals with
    // work time off.
    void SetUp() override {
        resetConfigToDefaults();
        g_isWorkTime = 0;
    }
    void TearDown() override {
        resetConfigToDefaults();
        g_isWorkTime = 0;
    }
    // Passes the length explicitly, because applyConfigReply is not given a NUL-terminated body.
    void apply(const std::string& body, ccLanguageType language = kLanguageEnglish) {
        applyConfigReply(body.data(), body.size(), language);
    }
};

// The three prompts on in the plain members, off in the maxima, or the other way round.
const char* const s_plainOnMaxOff =
    R"({"rate":1,"unlock":1,"hintshare":1,"recommendmode":1,"adtimes":3,"admob":0,"cb":1,)"
    R"("maxunlock":0,"maxhintshare":0,"maxrecommendmode":0,"hidepromote":1,"worktimeopen":0,"forreview":0,)";
// Both prefixes end in a comma, and each case closes them by appending "maxver":N and "}". This
// one leaves worktimeopen out so the cases can append it.
const char* const s_plainOffMaxOn =
    R"({"rate":0,"unlock":0,"hintshare":0,"recommendmode":0,"adtimes":6,"admob":1,"cb":1,)"
    R"("maxunlock":5,"maxhintshare":2,"maxrecommendmode":-1,"hidepromote":0,"forreview":0,)";

TEST_F(ConfigReplyTest, VersionRules) {
    struct Case {
        const char* what;
        std::string body;
        int workTime;
        ccLanguageType language;
        Switches expected;
    };
    // The cases imply that this build's version is 10. At maxver 10 the maxima replace unlock,
    // hintshare and recommendmode, and any non-zero maximum such as -1 counts as on. At 11 the
    // plain values stand. At 9 forreview becomes 1 even though 0 was sent. In work hours, a
    // worktimeopen of 0 or a missing one turns those three prompts off.
    const Case cases[] = {
        {"newest build: the maxima decide (off)", std::string(s_plainOnMaxOff) + R"("maxver":10})", 0,
         kLanguageEnglish,
         switches({{"rate", 1}, {"adtimes", 3}, {"admob", 0}, {"cb", 1}, {"hidepromote", 1}})},
        {"newest build: the maxima decide (on, any non-zero)",
         std::string(s_plainOffMaxOn) + R"("worktimeopen":1,"maxver":10})", 0, kLanguageEnglish,
         switches({{"unlock", 1},
                   {"hintshare", 1},
                   {"recommendmode", 1},
                   {"adtimes", 6},
                   {"cb", 1},
                   {"worktimeopen", 1}})},
        {"build older than the server's: plain values, review mode as sent",
         std::string(s_plainOnMaxOff) + R"("maxver":11})", 0, kLanguageEnglish,
         switches({{"rate", 1},
                   {"unlock", 1},
                   {"hintshare", 1},
                   {"recommendmode", 1},
                   {"adtimes", 3},
                   {"admob", 0},
                   {"cb", 1},
                   {"hidepromote", 1}})},
        {"build newer than the server's: review mode whatever forreview says",
         std::string(s_plainOnMaxOff) + R"("maxver":9})", 0, kLanguageEnglish,
         switches({{"rate", 1},
                   {"unlock", 1},
                   {"hintshare", 1},
                   {"recommendmode", 1},
                   {"adtimes", 3},
                   {"admob", 0},
                   {"cb", 1},
                   {"hidepromote", 1},
                   {"forreview", 1}})},
        {"maxver 10, maxunlock 5, unlock 0: unlock on",
         R"({"unlock":0,"maxver":10,"maxunlock":5,"maxhintshare":0,"maxrecommendmode":0})", 0,
         kLanguageEnglish, switches({{"unlock", 1}})},
        {"work hours, worktimeopen 0: the three prompts off",
         std::string(s_plainOffMaxOn) + R"("worktimeopen":0,"maxver":10})", 1, kLanguageEnglish,
         switches({{"adtimes", 6}, {"cb", 1}})},
        {"work hours, worktimeopen missing: the three prompts off",
         R"({"unlock":1,"hintshare":1,"recommendmode":1,"maxver":11})", 1, kLanguageEnglish, switches({})},
        {"work hours, worktimeopen 1: prompts stay",
         std::string(s_plainOffMaxOn) + R"("worktimeopen":1,"maxver":10})", 1, kLanguageEnglish,
         switches({{"unlock", 1},
                   {"hintshare", 1},
                   {"recommendmode", 1},
                   {"adtimes", 6},
                   {"cb", 1},
                   {"worktimeopen", 1}})},
        {"Chinese device: the _zh maxima replace the plain ones",
         R"({"maxver":10,"maxunlock":1,"maxunlock_zh":0,"maxhintshare":0,"maxhintshare_zh":1,)"
         R"("maxrecommendmode":1,"maxrecommendmode_zh":0})",
         0, kLanguageChinese, switches({{"hintshare", 1}})},
        {"other language: the _zh maxima are not read",
         R"({"maxver":10,"maxunlock":1,"maxunlock_zh":0,"maxhintshare":0,"maxhintshare_zh":1,)"
         R"("maxrecommendmode":1,"maxrecommendmode_zh":0})",
         0, kLanguageJapanese, switches({{"unlock", 1}, {"recommendmode", 1}})},
        {"Chinese device without _zh maxima: the plain maxima stay",
         R"({"maxver":10,"maxunlock":1,"maxhintshare":0,"maxrecommendmode":1})", 0, kLanguageChinese,
         switches({{"unlock", 1}, {"recommendmode", 1}})},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set after SetUp, because SetUp zeroes g_isWorkTime.
        g_isWorkTime = c.workTime;
        apply(c.body, c.language);
        EXPECT_EQ(c.expected, Switches::current()) << c.what;
    }
}

TEST_F(ConfigReplyTest, UnusableBodiesKeepTheDefaults) {
    // These bodies are empty, cut off, followed by an extra brace, not an object, HTML, two
    // objects back to back, and 100000 nested brackets. Each must leave every switch at its
    // default and set no recommended id.
    const std::string bodies[] = {
        "",
        R"({"rate":1,"unlock":1,"adti)",
        R"({"rate":1,"unlock":1})"
        "}",
        "[1,2,3]",
        "42",
        "null",
        "\"rate\"",
        "<html>Service Unavailable</html>",
        R"({"rate":1}{"unlock":1})",
        std::string(100000, '['),
    };
    for (const std::string& body : bodies) {
        SetUp();
        apply(body);
        EXPECT_EQ(Switches(), Switches::current()) << body.substr(0, 40);
        EXPECT_EQ("", g_recommendAppIds[0]);
    }
    // A null body with length 0 must also leave the defaults.
    applyConfigReply(NULL, 0, kLanguageEnglish);
    EXPECT_EQ(Switches(), Switches::current());
}

TEST_F(ConfigReplyTest, ReadsOnlyTheGivenLength) {
    // The body handed over is not NUL-terminated: whatever follows it must not be read.
    const std::string reply = R"({"rate":1,"adtimes":2})";
    const std::string buffer = reply + R"(,"unlock":1})";
    // Only the first reply.size() bytes count, so the valid-looking unlock member after them must
    // not apply.
    applyConfigReply(buffer.data(), reply.size(), kLanguageEnglish);
    EXPECT_EQ(switches({{"rate", 1}, {"adtimes", 2}}), Switches::current());

    SetUp();
    // A body cut inside a member: nothing applies.
    applyConfigReply(reply.data(), reply.size() - 3, kLanguageEnglish);
    EXPECT_EQ(Switches(), Switches::current());
}

TEST_F(ConfigReplyTest, MistypedMembersAreIgnoredAndTheRestApplies) {
    // Each member of the wrong JSON type is skipped on its own. Only cb and forreview are usable
    // integers. 99999999999 is outside the int range. A string maxver means no version rule runs,
    // so maxunlock has no effect.
    apply(R"({"rate":"1","unlock":1.5,"hintshare":true,"recommendmode":null,"adtimes":[7],"admob":{"v":0},)"
          R"("cb":1,"maxver":"10","maxunlock":1,"hidepromote":99999999999,"forreview":1,)"
          R"("recommendappid":123456789,"recommendappname":["x"],"recommendappname_z":"Zh",)"
          R"("recommendappid2":"987654321","recommendappname2":"Two"})");
    EXPECT_EQ(switches({{"cb", 1}, {"forreview", 1}}), Switches::current());
    // A numeric id and an array name are rejected for slot 0, while its string Chinese name is
    // kept. Slot 1 is all strings and is taken whole.
    EXPECT_EQ("", g_recommendAppIds[0]);
    EXPECT_EQ("", g_recommendAppNames[0]);
    EXPECT_EQ("Zh", g_recommendAppNamesZh[0]);
    EXPECT_EQ("987654321", g_recommendAppIds[1]);
    EXPECT_EQ("Two", g_recommendAppNames[1]);
}

TEST_F(ConfigReplyTest, MissingMaxverAppliesNeitherVersionRule) {
    // Without maxver, maxunlock cannot lift unlock and forreview stays 0.
    apply(R"({"unlock":0,"maxunlock":1,"forreview":0})");
    EXPECT_EQ(Switches(), Switches::current());
}

TEST_F(ConfigReplyTest, RecommendedApps) {
    apply(u8R"({"recommendappid":"1234567890","recommendappname":"Ball Drop","recommendappname_z":"掉球",)"
          u8R"("recommendappid2":"12345/../x","recommendappname2":"Other","recommendappname_z2":"别的"})");
    EXPECT_EQ("1234567890", g_recommendAppIds[0]);
    EXPECT_EQ("Ball Drop", g_recommendAppNames[0]);
    EXPECT_EQ(u8"掉球", g_recommendAppNamesZh[0]);
    // Names are stored even when the id in the same slot is rejected.
    EXPECT_EQ("", g_recommendAppIds[1]) << "an id that is not all digits counts as no app";
    EXPECT_EQ("Other", g_recommendAppNames[1]);
    EXPECT_EQ(u8"别的", g_recommendAppNamesZh[1]);

    // A trailing space, a sign, an exponent and an escaped NUL each make the id not all digits, so
    // it is stored as empty.
    for (const char* id : {"12345678 ", "-1234567", "+1234567", "1e9999999", "123\\u0000456"}) {
        SetUp();
        apply(std::string(R"({"recommendappid":")") + id + R"("})");
        EXPECT_EQ("", g_recommendAppIds[0]) << id;
    }
}

TEST(ConfigServerAddress, EnvironmentOverridesTheSettings) {
    // Unsets ONETAP_CONFIG_URL for this scope, so only the setting decides at first.
    onetap_test::ScopedEnv noEnvironment("ONETAP_CONFIG_URL", NULL);
    setConfigServerBaseUrl("");
    EXPECT_EQ("", configServerBaseUrl());

    setConfigServerBaseUrl("http://config.example.test/");
    // A trailing slash in the setting is dropped.
    EXPECT_EQ("http://config.example.test", configServerBaseUrl());
    {
        onetap_test::ScopedEnv fromEnvironment("ONETAP_CONFIG_URL", "http://127.0.0.1:8080");
        EXPECT_EQ("http://127.0.0.1:8080", configServerBaseUrl());
    }
    {
        onetap_test::ScopedEnv emptyEnvironment("ONETAP_CONFIG_URL", "");
        // An empty environment value does not override the setting.
        EXPECT_EQ("http://config.example.test", configServerBaseUrl());
    }
    // Restores the empty setting so later tests see no configured server.
    setConfigServerBaseUrl("");
}

} // namespace
