// Decoding of data embedded in property lists: base64 text and gzip/zlib-compressed bytes.
#ifndef ONETAP_ENGINE_EFFECTS_CCEMBEDDEDDATA_H
#define ONETAP_ENGINE_EFFECTS_CCEMBEDDEDDATA_H

#include <string>
#include <vector>

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

/** Decodes base64, skipping whitespace; false for any other stray character or a broken tail. */
bool ccBase64Decode(const std::string& text, std::vector<unsigned char>& out);

/**
 * Inflates gzip or zlib data (detected from the header); false when the data is not complete or
 * would inflate to more than maxOut bytes (inflating stops there, so a bomb costs at most maxOut).
 */
bool ccInflateMemory(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
                     size_t maxOut = static_cast<size_t>(-1));

NS_CC_END

#endif
