// The remote configuration: switches for prompts, recommended apps, advertisement pacing and
// networks, and a review mode. Built-in defaults hold until the one reply of the run arrives
// (and for the whole run when none does). Beside them: the fixed values other screens compare
// with, and the names of the shared persisted keys.
#ifndef ONETAP_SHELL_CONFIG_H
#define ONETAP_SHELL_CONFIG_H

#include "cocos2d.h"

#include <cstddef>
#include <string>

// ---------------------------------------------------------------- switches set by the reply
extern int g_configRate;          // "rate": a declined rate prompt still opens the review page (default 0)
extern int g_configUnlock;        // "unlock": rate-to-unlock prompt on (default 0)
extern int g_configHintShare;     // "hintshare": share prompt on (default 0)
extern int g_configRecommendMode; // "recommendmode": recommended-app button on (default 0)
extern int g_configAdTimes;       // "adtimes": a full-screen ad every this many game overs (default 4)
extern int g_configAdmob;         // "admob": banner network's interstitials allowed (default 1)
extern int g_configCb;            // "cb": second network's interstitials allowed (default 0)
extern int g_configHidePromote;   // "hidepromote": read by nothing (default 0)
extern int g_configWorkTimeOpen;  // "worktimeopen": keep prompts on during work hours (default 0)
extern int g_configForReview;     // "forreview": review mode (default 0)
extern std::string g_recommendAppIds[2];     // "recommendappid", "recommendappid2" (decimal store ids)
extern std::string g_recommendAppNames[2];   // "recommendappname", "recommendappname2"
extern std::string g_recommendAppNamesZh[2]; // "recommendappname_z", "recommendappname_z2"

// ---------------------------------------------------------------- fixed values
/** This build's version, compared with the reply's "maxver". */
extern const int g_buildVersion;
/** The rate prompt may show on every 7th game over. */
extern const int g_ratePromptInterval;
/** The share prompt may show on every 8th game over. */
extern const int g_sharePromptInterval;
/** The recommended-app button may show on every game over. */
extern const int g_recommendInterval;
/**
 * The system's own store identifier (decimal digits): the review and share links, and never
 * recommended to itself. Points at a placeholder until the platform's settings set it.
 */
extern const char* g_appStoreId;
/** 1 when the launch falls in work hours; set by the platform layer before the engine runs. */
extern int g_isWorkTime;
/**
 * The address of the configuration request: the configured server base followed by the script
 * path; empty until AppDelegate::requestConfig builds it (and when no server is configured).
 */
extern std::string g_configUrl;

// ---------------------------------------------------------------- shared persisted keys
extern const char* const g_keyHasRate;      // bool "hasrate100": the player went to rate the system
extern const char* const g_keyHintTimes;    // int suffix "hintTimes100" of every hint counter
extern const char* const g_keyIsShared;     // int "isSharedKey100": the player has shared
extern const char* const g_keyGoRecommend;  // bool "goRecommend_100": recommended app 0 opened
extern const char* const g_keyGoRecommend2; // bool "goRecommend2_100": recommended app 1 opened

// ---------------------------------------------------------------- server address
/** Path of the configuration script on the server. */
extern const char* const g_configPath;

/**
 * Base URL of the configuration server (scheme, host, optional port; e.g. "http://127.0.0.1:8080"),
 * without a trailing '/': the environment variable ONETAP_CONFIG_URL when set and non-empty, else
 * the value given to setConfigServerBaseUrl, else the settings file's "config_url" (Settings.h);
 * "" means no request is sent.
 */
std::string configServerBaseUrl();

/** Replaces the settings file's server for the rest of the run (tests). */
void setConfigServerBaseUrl(const std::string& baseUrl);

// ---------------------------------------------------------------- the reply
/**
 * Applies one configuration reply body (length bytes, not NUL-terminated) in the fixed order:
 * the plain switches, the version rules against g_buildVersion (the "_zh" maxima on a Chinese
 * device), the recommended apps, the work-hours rule. The body is untrusted: a body that is not a
 * JSON object changes nothing; a member that is missing or of another type keeps its value; a
 * recommended-app id that is not all decimal digits counts as no app (stored as "").
 */
void applyConfigReply(const char* body, size_t length, cocos2d::ccLanguageType language);

/** Puts every switch back to its built-in default (for tests: the run itself never does). */
void resetConfigToDefaults();

#endif
