#include "text/CCBMFontConfiguration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "base/CCFileUtils.h"
#include "base/ccMacros.h"

NS_CC_BEGIN

namespace {

/** The key=value pairs of one line; quoted values lose their quotes. */
std::map<std::string, std::string> readPairs(const std::string& line) {
    std::map<std::string, std::string> pairs;
    size_t i = 0;
    while (i < line.size()) {
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        size_t keyStart = line.find_last_of(" \t", eq);
        keyStart = keyStart == std::string::npos ? 0 : keyStart + 1;
        std::string key = line.substr(keyStart, eq - keyStart);
        size_t valueStart = eq + 1;
        size_t valueEnd;
        if (valueStart < line.size() && line[valueStart] == '"') {
            valueEnd = line.find('"', valueStart + 1);
            valueEnd = valueEnd == std::string::npos ? line.size() : valueEnd;
            pairs[key] = line.substr(valueStart + 1, valueEnd - valueStart - 1);
            ++valueEnd;
        } else {
            valueEnd = line.find_first_of(" \t\r", valueStart);
            valueEnd = valueEnd == std::string::npos ? line.size() : valueEnd;
            pairs[key] = line.substr(valueStart, valueEnd - valueStart);
        }
        i = valueEnd;
    }
    return pairs;
}

int intOf(const std::map<std::string, std::string>& pairs, const char* key) {
    auto found = pairs.find(key);
    return found == pairs.end() ? 0 : std::atoi(found->second.c_str());
}

bool startsWith(const std::string& line, const char* prefix) {
    return line.compare(0, strlen(prefix), prefix) == 0;
}

std::map<std::string, CCBMFontConfiguration*>& configurationCache() {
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
    std::string contents(reinterpret_cast<char*>(data), size);
    delete[] data;
    CCBMFontConfiguration* configuration = new CCBMFontConfiguration();
    if (configuration->initWithString(contents, fntFile)) {
        configuration->autorelease();
        return configuration;
    }
    delete configuration;
    return NULL;
}

bool CCBMFontConfiguration::initWithString(const std::string& contents, const std::string& fntPath) {
    std::istringstream lines(contents);
    std::string line;
    bool hasCommon = false;
    while (std::getline(lines, line)) {
        if (startsWith(line, "info face")) {
            auto pairs = readPairs(line);
            auto padding = pairs.find("padding");
            if (padding != pairs.end()) {
                std::sscanf(padding->second.c_str(), "%d,%d,%d,%d", &m_tPadding.top, &m_tPadding.right,
                            &m_tPadding.bottom, &m_tPadding.left);
            }
        } else if (startsWith(line, "common lineHeight")) {
            auto pairs = readPairs(line);
            m_nCommonHeight = intOf(pairs, "lineHeight");
            hasCommon = true;
            if (intOf(pairs, "pages") != 1) {
                CCLOG("CCBMFontConfiguration: '%s' has %d pages; only page 0 is used", fntPath.c_str(),
                      intOf(pairs, "pages"));
            }
        } else if (startsWith(line, "page id")) {
            auto pairs = readPairs(line);
            if (intOf(pairs, "id") == 0) {
                size_t slash = fntPath.rfind('/');
                std::string folder =
                    slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1);
                m_sAtlasName = folder + pairs["file"];
            }
        } else if (startsWith(line, "char ")) {
            auto pairs = readPairs(line);
            ccBMFontDef def;
            def.charID = static_cast<unsigned int>(intOf(pairs, "id"));
            def.rect =
                CCRect(static_cast<float>(intOf(pairs, "x")), static_cast<float>(intOf(pairs, "y")),
                       static_cast<float>(intOf(pairs, "width")), static_cast<float>(intOf(pairs, "height")));
            def.xOffset = static_cast<short>(intOf(pairs, "xoffset"));
            def.yOffset = static_cast<short>(intOf(pairs, "yoffset"));
            def.xAdvance = static_cast<short>(intOf(pairs, "xadvance"));
            m_fontDefs[def.charID] = def;
        } else if (startsWith(line, "kerning first")) {
            auto pairs = readPairs(line);
            m_kernings[std::make_pair(static_cast<unsigned int>(intOf(pairs, "first")),
                                      static_cast<unsigned int>(intOf(pairs, "second")))] =
                intOf(pairs, "amount");
        }
    }
    if (!hasCommon || m_fontDefs.empty()) {
        CCLOG("CCBMFontConfiguration: '%s' is not a bitmap font description", fntPath.c_str());
        return false;
    }
    return true;
}

const ccBMFontDef* CCBMFontConfiguration::fontDefFor(unsigned int charID) const {
    auto found = m_fontDefs.find(charID);
    return found == m_fontDefs.end() ? NULL : &found->second;
}

int CCBMFontConfiguration::kerningAmount(unsigned int first, unsigned int second) const {
    auto found = m_kernings.find(std::make_pair(first, second));
    return found == m_kernings.end() ? 0 : found->second;
}

CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile) {
    if (!fntFile) {
        return NULL;
    }
    auto& cache = configurationCache();
    auto found = cache.find(fntFile);
    if (found != cache.end()) {
        return found->second;
    }
    CCBMFontConfiguration* configuration = CCBMFontConfiguration::create(fntFile);
    if (configuration) {
        configuration->retain();
        cache[fntFile] = configuration;
    }
    return configuration;
}

void FNTConfigRemoveCache() {
    for (auto& entry : configurationCache()) {
        entry.second->release();
    }
    configurationCache().clear();
}

NS_CC_END
