// Application: language from the locale variables, and run() hosting the frame loop until the end.
#include <cstdlib>
#include <string>

#include "tests/support/HeadlessFixture.h"

USING_NS_CC;
using onetap_test::HeadlessFixture;

namespace {

// Sets the variable, or unsets it when value is NULL, for the object's lifetime. The destructor
// restores the earlier value, or removes the variable if it was absent. m_had tells "unset" apart
// from "set to an empty string".
class ScopedVar {
public:
    ScopedVar(const char* name, const char* value) : m_name(name) {
        const char* old = getenv(name);
        m_had = old != NULL;
        if (old) {
            // Copied before setenv runs, because setenv may overwrite the string that getenv
            // returned.
            m_old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVar() {
        if (m_had) {
            setenv(m_name.c_str(), m_old.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    bool m_had = false;
    std::string m_old;
};

// Used only to query language and platform, so launching reports failure and the background hooks
// do nothing.
class LanguageApp : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

struct LanguageCase {
    const char* override_;
    const char* language;
    const char* lang;
    ccLanguageType expected;
};

class ApplicationTest : public HeadlessFixture {};

TEST_F(ApplicationTest, LanguageComesFromTheFirstPreferredLocale) {
    // LANGUAGE's first colon-separated entry beats LANG, and ONETAP_LANGUAGE beats both. Codeset
    // and @modifier suffixes do not change the result. LC_ALL and LC_MESSAGES are unset in every
    // row, so only the listed variables matter.
    const LanguageCase cases[] = {
        {NULL, NULL, "zh_CN.UTF-8", kLanguageChinese},
        {NULL, NULL, "zh_TW", kLanguageChinese},
        {NULL, "fr_FR:en", "en_US.UTF-8", kLanguageFrench},
        {NULL, NULL, "de_DE@euro", kLanguageGerman},
        {NULL, NULL, "pt_BR", kLanguagePortuguese},
        {NULL, NULL, "sv_SE", kLanguageEnglish}, // unknown codes fall back to English
        {NULL, NULL, "C", kLanguageEnglish},
        {"zh", NULL, "en_US", kLanguageChinese}, // explicit override first
        {NULL, NULL, NULL, kLanguageEnglish},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lang ? c.lang : "(none)"));
        ScopedVar o("ONETAP_LANGUAGE", c.override_);
        ScopedVar l("LANGUAGE", c.language);
        ScopedVar a("LC_ALL", NULL);
        ScopedVar m("LC_MESSAGES", NULL);
        ScopedVar g("LANG", c.lang);
        // A new app is built after each row's variables are set, so the language is read from that
        // row's environment.
        LanguageApp app;
        EXPECT_EQ(c.expected, app.getCurrentLanguage());
        EXPECT_EQ(kTargetLinux, app.getTargetPlatform());
    }
}

// Once its update is scheduled, it pops itself on the third call. The test then expects no running
// scene and a view asked to close.
class QuittingScene : public CCScene {
public:
    static QuittingScene* create() {
        QuittingScene* scene = new QuittingScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void update(float) override {
        if (++frames == 3) {
            CCDirector::sharedDirector()->popScene();
        }
    }
    int frames = 0;
};

class LoopApp : public CCApplication {
public:
    // When succeed is false, launching fails and run() returns 1. The 1/500 s interval keeps the
    // three-frame loop short.
    bool applicationDidFinishLaunching() override {
        if (!succeed) {
            return false;
        }
        QuittingScene* scene = QuittingScene::create();
        scene->scheduleUpdate();
        CCDirector::sharedDirector()->setOpenGLView(CCEGLView::sharedOpenGLView());
        CCDirector::sharedDirector()->runWithScene(scene);
        setAnimationInterval(1.0 / 500);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    bool succeed = true;
};

TEST_F(ApplicationTest, RunHostsTheFrameLoopUntilTheDirectorEnds) {
    LoopApp app;
    // Constructing a CCApplication is enough to make it the shared application.
    EXPECT_EQ(&app, CCApplication::sharedApplication());
    EXPECT_EQ(0, app.run());
    EXPECT_EQ(NULL, director()->getRunningScene());
    EXPECT_TRUE(view()->windowShouldClose());

    LoopApp failing;
    failing.succeed = false;
    EXPECT_EQ(1, failing.run());
}

TEST_F(ApplicationTest, RunStopsWhenTheViewAsksToQuit) {
    LoopApp app;
    int polls = 0;
    // The poller returns true on the first two polls and false on the third, so run() stops after
    // exactly three polls and still returns 0.
    view()->setEventPoller([&polls]() { return ++polls < 3; });
    EXPECT_EQ(0, app.run());
    EXPECT_EQ(3, polls);
}

} // namespace
