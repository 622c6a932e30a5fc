// The application object: start-up hook, the frame loop host and platform queries.
#ifndef ONETAP_ENGINE_PLATFORM_CCAPPLICATION_H
#define ONETAP_ENGINE_PLATFORM_CCAPPLICATION_H

#include <string>

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

typedef enum LanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageDutch,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic,
} ccLanguageType;

enum TargetPlatform {
    kTargetWindows,
    kTargetLinux,
    kTargetMacOS,
    kTargetAndroid,
    kTargetIphone,
    kTargetIpad,
    kTargetBlackBerry,
    kTargetNaCl,
    kTargetEmscripten,
    kTargetTizen,
    kTargetWinRT,
    kTargetWP8,
};

/**
 * Subclass it once (the game's delegate); the constructor makes it sharedApplication(). run() calls
 * applicationDidFinishLaunching() and, when that returns true, hosts the frame loop: poll the view's
 * events, run the director's main loop once per animation interval, sleep the rest; it returns when the
 * director ends (the view is closed) or the view asks to quit.
 */
class CC_DLL CCApplication {
public:
    CCApplication();
    virtual ~CCApplication();

    /** The application made last, or NULL. */
    static CCApplication* sharedApplication();

    /** Returns 0 after a normal end, 1 when launching failed. */
    virtual int run();

    /** Sets the director's frame period (the loop follows the director's interval). */
    virtual void setAnimationInterval(double interval);

    /**
     * Language of the user's first preferred language: ONETAP_LANGUAGE, else LANGUAGE (first entry),
     * LC_ALL, LC_MESSAGES, LANG; "zh*" is Chinese, unknown codes are English.
     */
    virtual ccLanguageType getCurrentLanguage();
    virtual TargetPlatform getTargetPlatform();

    /** Builds the first scene; false stops run() before the loop. */
    virtual bool applicationDidFinishLaunching() = 0;
    /** Called by the platform layer when the window loses the foreground. */
    virtual void applicationDidEnterBackground() = 0;
    /** Called by the platform layer when the window comes back. */
    virtual void applicationWillEnterForeground() = 0;

    /** The language code ("en", "zh", ...) to use, from the same variables as getCurrentLanguage(). */
    static std::string currentLanguageCode();
    /** Maps a language code (case-insensitive, "zh_CN.UTF-8" forms accepted) to the enum. */
    static ccLanguageType languageFromCode(const std::string& code);
};

NS_CC_END

#endif
