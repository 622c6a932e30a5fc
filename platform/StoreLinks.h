// The store's web pages: the only links the desktop opens. Each is rebuilt from a digits-only app id
// and the configured host, so nothing else from a link reaches the desktop's URL handler.
#ifndef ONETAP_PLATFORM_STORELINKS_H
#define ONETAP_PLATFORM_STORELINKS_H

#include <string>

/** The store web host used when the settings name none. */
extern const char* const g_defaultStoreWebHost;

/** True for a non-empty text of decimal digits only. */
bool isDecimalDigits(const std::string& text);

/** The settings' store web host when it is a plain host name (letters, digits, '.', '-'), else the default.
 */
std::string storeWebHostFrom(const std::string& configured);

/** "https://<host>/app/id<appId>"; "" when appId is not decimal digits. */
std::string storeWebPageUrl(const std::string& host, const std::string& appId);

/**
 * The web page for a store link of the game side: a review-page link ("...viewContentsUserReviews...
 * id=<digits>") gives "https://<host>/app/id<digits>?action=write-review", an app-page link
 * (".../id<digits>", a query after it allowed) gives "https://<host>/app/id<digits>"; any other link
 * (another scheme than "itms-apps" or "https", no digits-only id) gives "".
 */
std::string webPageForStoreLink(const std::string& link, const std::string& host);

#endif
