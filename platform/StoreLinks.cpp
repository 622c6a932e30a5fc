/*
 * Turns store links into store web page URLs by keeping only a digits-only app id from the link
 * and rebuilding the URL around it with a checked host. webPageForStoreLink checks the scheme,
 * picks the review or the app-page form, and takes the id through idAfter; storeWebPageUrl then
 * joins the host from storeWebHostFrom with the id.
 */
#include "platform/StoreLinks.h"

#include <algorithm>
#include <cctype>

const char* const g_defaultStoreWebHost = "store.example";

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The digits after the last `marker` up to the query or the end; "" when there are none.
std::string idAfter(const std::string& link, const std::string& marker) {
    const size_t at = link.rfind(marker);
    if (at == std::string::npos)
        return "";
    std::string id = link.substr(at + marker.size());
    // With no '?', '&' or '#', find_first_of gives npos and the whole rest is kept.
    id = id.substr(0, id.find_first_of("?&#"));
    return isDecimalDigits(id) ? id : "";
}

} // namespace

bool isDecimalDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string storeWebHostFrom(const std::string& configured) {
    // An empty setting, or one with any other character (such as '/' or ':'), falls back to the
    // default host.
    const bool plain = !configured.empty() && std::all_of(configured.begin(), configured.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
    return plain ? configured : g_defaultStoreWebHost;
}

std::string storeWebPageUrl(const std::string& host, const std::string& appId) {
    if (!isDecimalDigits(appId))
        return "";
    return "https://" + storeWebHostFrom(host) + "/app/id" + appId;
}

std::string webPageForStoreLink(const std::string& link, const std::string& host) {
    if (!startsWith(link, "itms-apps://") && !startsWith(link, "https://"))
        return "";
    if (link.find("viewContentsUserReviews") != std::string::npos) {
        const std::string id = idAfter(link, "id=");
        return id.empty() ? "" : storeWebPageUrl(host, id) + "?action=write-review";
    }
    return storeWebPageUrl(host, idAfter(link, "/id"));
}
