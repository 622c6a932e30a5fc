/*
 * Keeps a process-wide pointer to the most recently constructed application and hosts the frame
 * loop. That loop polls the shared view and runs the director's main loop each time its animation
 * interval has passed. Language detection reads environment variables in a fixed order;
 * languageFromCode turns the resulting code into the enum.
 */
#include "platform/CCApplication.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "nodes/CCDirector.h"
#include "platform/CCEGLView.h"

NS_CC_BEGIN

namespace {
CCApplication* s_pSharedApplication = NULL;
} // namespace

CCApplication::CCApplication() {
    s_pSharedApplication = this;
}

// Clears the pointer only if it still names this object, so destroying an older application does
// not unset a newer one.
CCApplication::~CCApplication() {
    if (s_pSharedApplication == this) {
        s_pSharedApplication = NULL;
    }
}

CCApplication* CCApplication::sharedApplication() {
    return s_pSharedApplication;
}

int CCApplication::run() {
    if (!applicationDidFinishLaunching()) {
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    Clock::time_point lastFrame = Clock::now();
    for (;;) {
        // Checked on every pass, so a quit from the poller or an end() between frames stops the
        // loop without running another frame.
        if (!view->pollEvents() || view->windowShouldClose()) {
            break;
        }
        CCDirector* director = CCDirector::sharedDirector();
        // Read on every pass, so a new interval set on the director applies from the next
        // comparison.
        const std::chrono::duration<double> interval(director->getAnimationInterval());
        Clock::time_point now = Clock::now();
        if (now - lastFrame >= interval) {
            lastFrame = now;
            director->mainLoop();
            if (view->windowShouldClose()) {
                break;
            }
        } else {
            // Sleep until the next frame is due, but wake up at least every few ms for input.
            std::chrono::duration<double> remaining = interval - (now - lastFrame);
            // Example: with a 1/60 s interval and 10 ms since the last frame, 6.7 ms remain and
            // the thread sleeps 4 ms, then polls again.
            std::this_thread::sleep_for(std::min(remaining, std::chrono::duration<double>(0.004)));
        }
    }
    return 0;
}

void CCApplication::setAnimationInterval(double interval) {
    CCDirector::sharedDirector()->setAnimationInterval(interval);
}

std::string CCApplication::currentLanguageCode() {
    const char* names[] = {"ONETAP_LANGUAGE", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = getenv(name);
        // An unset or empty variable moves on to the next name, and so does a value that starts
        // with a separator, since it yields an empty code.
        if (!value || !*value) {
            continue;
        }
        std::string text(value);
        // LANGUAGE may list several entries ("zh_CN:en"); the first one is preferred.
        text = text.substr(0, text.find(':'));
        std::string code;
        for (char ch : text) {
            if (ch == '_' || ch == '-' || ch == '.' || ch == '@') {
                break;
            }
            code += (char)tolower((unsigned char)ch);
        }
        if (!code.empty()) {
            return code;
        }
    }
    return "en";
}

// Applies the same cut and lowercasing, so "zh_CN.UTF-8" becomes "zh" and maps to Chinese; any
// code not in the table, an empty one included, gives English.
ccLanguageType CCApplication::languageFromCode(const std::string& rawCode) {
    std::string code;
    for (char ch : rawCode) {
        if (ch == '_' || ch == '-' || ch == '.' || ch == '@') {
            break;
        }
        code += (char)tolower((unsigned char)ch);
    }
    static const struct {
        const char* code;
        ccLanguageType language;
    } kLanguages[] = {
        {"en", kLanguageEnglish},  {"zh", kLanguageChinese},   {"fr", kLanguageFrench},
        {"it", kLanguageItalian},  {"de", kLanguageGerman},    {"es", kLanguageSpanish},
        {"nl", kLanguageDutch},    {"ru", kLanguageRussian},   {"ko", kLanguageKorean},
        {"ja", kLanguageJapanese}, {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese},
        {"ar", kLanguageArabic},
    };
    for (const auto& entry : kLanguages) {
        if (code == entry.code) {
            return entry.language;
        }
    }
    return kLanguageEnglish;
}

ccLanguageType CCApplication::getCurrentLanguage() {
    return languageFromCode(currentLanguageCode());
}

TargetPlatform CCApplication::getTargetPlatform() {
    return kTargetLinux;
}

NS_CC_END
