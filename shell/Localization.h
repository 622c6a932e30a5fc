// The texts shown to the player: one property-list dictionary (text key -> text) chosen by the
// device language at launch.
#ifndef ONETAP_SHELL_LOCALIZATION_H
#define ONETAP_SHELL_LOCALIZATION_H

#include "cocos2d.h"

#include <string>

/** The localisation dictionary of the run (retained; empty when its file could not be read). */
extern cocos2d::CCDictionary* g_localizedStrings;

/** "localstr_ch_s.plist" for kLanguageChinese, "localstr.plist" for every other language. */
const char* localizationFileFor(cocos2d::ccLanguageType language);

/**
 * Loads the dictionary of the language into g_localizedStrings and retains it. A file that cannot
 * be read leaves an empty dictionary (logged). A dictionary loaded before is released.
 */
void loadLocalizedStrings(cocos2d::ccLanguageType language);

/**
 * The text of key, or "" when the dictionary lacks it (never NULL). The pointer belongs to the
 * dictionary's entry (or to an autoreleased empty string): use it at once.
 */
const char* localizedString(const std::string& key);

#endif
