/*
 * Parses a bitmap-font description, line by line, into glyph definitions, kerning pairs, the line
 * height, the padding and the path of page 0's image. readPairs splits each line into key=value
 * pairs and intOf reads their numbers. A value out of bounds drops its entry, or the whole font
 * for the line height. A font loads only with a common line and at least one accepted glyph.
 * FNTConfigLoadFile keeps each loaded configuration retained in a process-wide map, keyed by the
 * name it was given, until FNTConfigRemoveCache releases them all.
 */
#include "text/CCBMFontConfiguration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "base/CCFileUtils.h"
#include "base/ccMacros.h"
#include "render/CCImageLimits.h"

NS_CC_BEGIN

namespace {

/** The key=value pairs of one line; quoted values lose their quotes. */
std::map<std::string, std::string> readPairs(const std::string& line) {
    std::map<std::string, std::string> pairs;
    size_t i = 0;
    // Each pass takes the next '=' and the value after it; for example, char id=65 x=2 gives id
    // "65" and x "2", and file="a b.png" gives file "a b.png".
    while (i < line.size()) {
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        // Searches back from the '=' for the last blank before it, so the key is the text between
        // that blank and the '=', or from the start of the line.
        size_t keyStart = line.find_last_of(" \t", eq);
        keyStart = keyStart == std::string::npos ? 0 : keyStart + 1;
        std::string key = line.substr(keyStart, eq - keyStart);
        size_t valueStart = eq + 1;
        size_t valueEnd;
        if (valueStart < line.size() && line[valueStart] == '"') {
            valueEnd = line.find('"', valueStart + 1);
            // An unclosed quote runs to the end of the line.
            valueEnd = valueEnd == std::string::npos ? line.size() : valueEnd;
            pairs[key] = line.substr(valueStart + 1, valueEnd - valueStart - 1);
            // Steps past the closing quote before the next key is looked for.
            ++valueEnd;
        } else {
            // A carriage return also ends a value, so files with CRLF line ends carry no carriage
            // return into the last value.
            valueEnd = line.find_first_of(" \t\r", valueStart);
            valueEnd = valueEnd == std::string::npos ? line.size() : valueEnd;
            pairs[key] = line.substr(valueStart, valueEnd - valueStart);
        }
        i = valueEnd;
    }
    return pairs;
}

// NOTE: strtol saturates where atoi would overflow, so any text reads as a defined number; the
// bounds below then refuse what is out of range.
long intOf(const std::map<std::string, std::string>& pairs, const char* key) {
    auto found = pairs.find(key);
    // A missing key and non-numeric text both read as 0; a value such as 12px reads as 12.
    return found == pairs.end() ? 0 : std::strtol(found->second.c_str(), NULL, 10);
}

// Bounds of the values a font may hold. Glyph rectangles lie in a page image no larger than an
// image may be; offsets, advances, kerning and the line height stay far inside the int range, so
// no sum over a label's glyphs can overflow.
const long s_maxPageSide = kCCImageMaxSide;
const long s_maxMetric = 4096;
// The largest Unicode code point.
const long s_maxCharId = 0x10ffff;

bool within(long value, long low, long high) {
    return value >= low && value <= high;
}

// A missing key reads as 0, which lies within each range, so a char line without some fields
// passes with zeros.
bool glyphWithinBounds(const std::map<std::string, std::string>& pairs) {
    for (const char* key : {"x", "y", "width", "height"}) {
        if (!within(intOf(pairs, key), 0, s_maxPageSide))
            return false;
    }
    for (const char* key : {"xoffset", "yoffset", "xadvance"}) {
        if (!within(intOf(pairs, key), -s_maxMetric, s_maxMetric))
            return false;
    }
    return within(intOf(pairs, "id"), 0, s_maxCharId);
}

bool kerningWithinBounds(const std::map<std::string, std::string>& pairs) {
    return within(intOf(pairs, "first"), 0, s_maxCharId) && within(intOf(pairs, "second"), 0, s_maxCharId) &&
           within(intOf(pairs, "amount"), -s_maxMetric, s_maxMetric);
}

bool startsWith(const std::string& line, const char* prefix) {
    // Compares only the prefix's length; a line shorter than the prefix never matches.
    return line.compare(0, strlen(prefix), prefix) == 0;
}

std::map<std::string, CCBMFontConfiguration*>& configurationCache() {
    // A function-local static, made on first use.
    static std::map<std::string, CCBMFontConfiguration*> s_cache;
    return s_cache;
}

} // namespace

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* fntFile) {
    if (!fntFile || !*fntFile) {
        return NULL;
    }
    std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
    if (!data) {
        CCLOG("CCBMFontConfiguration: cannot read '%s'", fntFile);
        return NULL;
    }
    // The file buffer is freed as soon as its bytes are copied into the string.
    std::string contents(reinterpret_cast<char*>(data), size);
    delete[] data;
    CCBMFontConfiguration* configuration = new CCBMFontConfiguration();
    if (configuration->initWithString(contents, fntFile)) {
        configuration->autorelease();
        return configuration;
    }
    // Not yet autoreleased, so a failed configuration is deleted directly.
    delete configuration;
    return NULL;
}

bool CCBMFontConfiguration::initWithString(const std::string& contents, const std::string& fntPath) {
    std::istringstream lines(contents);
    std::string line;
    bool hasCommon = false;
    int refused = 0; // entries with a value out of bounds
    while (std::getline(lines, line)) {
        // Prefixes include the first key, so, for example, a common line whose first key is not
        // lineHeight is ignored.
        if (startsWith(line, "info face")) {
            auto pairs = readPairs(line);
            auto padding = pairs.find("padding");
            if (padding != pairs.end()) {
                long top = 0, right = 0, bottom = 0, left = 0;
                // Fields sscanf cannot read stay 0; for example, padding=1,2 gives top 1, right 2,
                // bottom 0, left 0.
                std::sscanf(padding->second.c_str(), "%ld,%ld,%ld,%ld", &top, &right, &bottom, &left);
                // All four sides must be within bounds or none is stored, and the entry counts as
                // refused.
                if (within(top, -s_maxMetric, s_maxMetric) && within(right, -s_maxMetric, s_maxMetric) &&
                    within(bottom, -s_maxMetric, s_maxMetric) && within(left, -s_maxMetric, s_maxMetric)) {
                    m_tPadding.top = static_cast<int>(top);
                    m_tPadding.right = static_cast<int>(right);
                    m_tPadding.bottom = static_cast<int>(bottom);
                    m_tPadding.left = static_cast<int>(left);
                } else {
                    ++refused;
                }
            }
        } else if (startsWith(line, "common lineHeight")) {
            auto pairs = readPairs(line);
            const long lineHeight = intOf(pairs, "lineHeight");
            // Unlike a glyph, a line height out of range fails the whole font.
            if (!within(lineHeight, 0, s_maxMetric)) {
                CCLOG("CCBMFontConfiguration: '%s' has line height %ld, beyond 0..%ld; refused",
                      fntPath.c_str(), lineHeight, s_maxMetric);
                return false;
            }
            m_nCommonHeight = static_cast<int>(lineHeight);
            hasCommon = true;
            // A missing pages key reads as 0 and is logged too.
            if (intOf(pairs, "pages") != 1) {
                CCLOG("CCBMFontConfiguration: '%s' has %ld pages; only page 0 is used", fntPath.c_str(),
                      intOf(pairs, "pages"));
            }
        } else if (startsWith(line, "page id")) {
            auto pairs = readPairs(line);
            if (intOf(pairs, "id") == 0) {
                // The image path is relative to the folder of the name given; for example,
                // fonts/a.fnt with file=a.png gives fonts/a.png.
                size_t slash = fntPath.rfind('/');
                std::string folder =
                    slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1);
                // When the file key is missing, the map's operator[] adds an empty value, so the
                // name becomes the folder alone.
                m_sAtlasName = folder + pairs["file"];
            }
        } else if (startsWith(line, "char ")) {
            auto pairs = readPairs(line);
            // A refused glyph is skipped and parsing goes on with the next line.
            if (!glyphWithinBounds(pairs)) {
                ++refused;
                continue;
            }
            ccBMFontDef def;
            def.charID = static_cast<unsigned int>(intOf(pairs, "id"));
            def.rect =
                CCRect(static_cast<float>(intOf(pairs, "x")), static_cast<float>(intOf(pairs, "y")),
                       static_cast<float>(intOf(pairs, "width")), static_cast<float>(intOf(pairs, "height")));
            // These values fit in a short because the bounds hold them within -4096..4096.
            def.xOffset = static_cast<short>(intOf(pairs, "xoffset"));
            def.yOffset = static_cast<short>(intOf(pairs, "yoffset"));
            def.xAdvance = static_cast<short>(intOf(pairs, "xadvance"));
            // A later char line with the same id replaces the earlier one.
            m_fontDefs[def.charID] = def;
        } else if (startsWith(line, "kerning first")) {
            auto pairs = readPairs(line);
            if (!kerningWithinBounds(pairs)) {
                ++refused;
                continue;
            }
            // Keyed by the ordered pair (first, second); a later line for the same pair replaces
            // the earlier amount.
            m_kernings[std::make_pair(static_cast<unsigned int>(intOf(pairs, "first")),
                                      static_cast<unsigned int>(intOf(pairs, "second")))] =
                static_cast<int>(intOf(pairs, "amount"));
        }
    }
    if (refused > 0)
        CCLOG("CCBMFontConfiguration: '%s' has %d entries with values out of bounds; they are left out",
              fntPath.c_str(), refused);
    // A file whose glyphs were all refused fails here as well.
    if (!hasCommon || m_fontDefs.empty()) {
        CCLOG("CCBMFontConfiguration: '%s' is not a bitmap font description", fntPath.c_str());
        return false;
    }
    return true;
}

const ccBMFontDef* CCBMFontConfiguration::fontDefFor(unsigned int charID) const {
    auto found = m_fontDefs.find(charID);
    // The pointer points into m_fontDefs.
    return found == m_fontDefs.end() ? NULL : &found->second;
}

int CCBMFontConfiguration::kerningAmount(unsigned int first, unsigned int second) const {
    auto found = m_kernings.find(std::make_pair(first, second));
    // A pair with no kerning entry gives 0.
    return found == m_kernings.end() ? 0 : found->second;
}

CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile) {
    if (!fntFile) {
        return NULL;
    }
    auto& cache = configurationCache();
    // Keyed by the name as given, not the full path, so two different names for one file load it
    // twice.
    auto found = cache.find(fntFile);
    if (found != cache.end()) {
        return found->second;
    }
    CCBMFontConfiguration* configuration = CCBMFontConfiguration::create(fntFile);
    if (configuration) {
        // The cache's own reference, on top of the autorelease, keeps the configuration after the
        // autorelease pool drains.
        configuration->retain();
        cache[fntFile] = configuration;
    }
    // A failed load is not cached, so the next call with that name tries the file again.
    return configuration;
}

void FNTConfigRemoveCache() {
    for (auto& entry : configurationCache()) {
        // Drops the cache's references; the map is cleared after the loop so it is never changed
        // while being iterated.
        entry.second->release();
    }
    configurationCache().clear();
}

NS_CC_END
