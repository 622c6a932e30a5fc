/*
 * Fills a localised format in one pass: "%%" becomes "%", and each "%s" or "%d" becomes the next
 * value while values remain.
 */
#include "platform/OverlayText.h"

#include "shell/Localization.h"

std::string localizedOverlayText(const std::string& key, const std::vector<std::string>& values) {
    const std::string format = localizedString(key);
    std::string text;
    size_t used = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // A '\0' past the end means a trailing '%' is copied as it stands.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && next == '%') {
            text += '%';
            ++i;
        } else if (format[i] == '%' && (next == 's' || next == 'd') && used < values.size()) {
            text += values[used++];
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}
