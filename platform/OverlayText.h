// The desktop overlays' own words: from the localised tables the games read, so they follow the
// device language like every game text.
#ifndef ONETAP_PLATFORM_OVERLAYTEXT_H
#define ONETAP_PLATFORM_OVERLAYTEXT_H

#include <string>
#include <vector>

/**
 * The localised text of key with each "%s" or "%d" filled with the next of values, in order, and "%%"
 * read as "%"; a specifier past the values stays as it stands. The table's text is never used as a
 * printf format. A key the table lacks gives "".
 */
std::string localizedOverlayText(const std::string& key, const std::vector<std::string>& values = {});

#endif
