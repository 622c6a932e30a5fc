/*
 * Loads the language's string dictionary into a retained global and looks texts up in it, falling
 * back to an empty string.
 */
#include "shell/Localization.h"

USING_NS_CC;

CCDictionary* g_localizedStrings = NULL;

const char* localizationFileFor(ccLanguageType language) {
    return language == kLanguageChinese ? "localstr_ch_s.plist" : "localstr.plist";
}

void loadLocalizedStrings(ccLanguageType language) {
    const char* fileName = localizationFileFor(language);
    CCDictionary* strings = CCDictionary::createWithContentsOfFile(fileName);
    if (!strings) {
        CCLOG("localisation: cannot read \"%s\"; every text shows empty", fileName);
        strings = CCDictionary::create();
    }
    // Retained before the old one is released, so the autoreleased dictionary outlives the pool
    // and the global never points at a freed object.
    strings->retain();
    CC_SAFE_RELEASE(g_localizedStrings);
    g_localizedStrings = strings;
}

const char* localizedString(const std::string& key) {
    if (!g_localizedStrings)
        return "";
    return g_localizedStrings->valueForKey(key)->getCString();
}
