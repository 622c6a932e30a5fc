/*
 * Parses brace-delimited number pairs from property-list strings. readPair finds one "{a,b}" and
 * reports where it ended; the point and size parsers call it once, while the rect parser strips
 * the outer braces and calls it twice in sequence. Every failure logs the input and returns the
 * matching zero constant.
 */
#include "base/CCNS.h"

#include <cstdlib>
#include <string>

NS_CC_BEGIN

// Reads "{a,b}" starting at text[pos]; on success stores the two numbers and
// the index after '}'.
static bool readPair(const std::string& text, size_t pos, float* first, float* second, size_t* end) {
    size_t open = text.find('{', pos);
    if (open == std::string::npos) {
        return false;
    }
    size_t close = text.find('}', open);
    size_t comma = text.find(',', open);
    // Rejects a comma after the closing brace and a second '{' before it, so "{1}" or "{{1,2}"
    // fail instead of reading wrong digits.
    if (close == std::string::npos || comma == std::string::npos || comma > close ||
        text.find('{', open + 1) < close) {
        return false;
    }
    *first = (float)atof(text.substr(open + 1, comma - open - 1).c_str());
    *second = (float)atof(text.substr(comma + 1, close - comma - 1).c_str());
    *end = close + 1;
    return true;
}

CCRect CCRectFromString(const char* pszContent) {
    if (!pszContent) {
        return CCRectZero;
    }
    std::string text(pszContent);
    size_t outerOpen = text.find('{');
    // rfind takes the last '}' so the inner text keeps both nested pairs.
    size_t outerClose = text.rfind('}');
    if (outerOpen == std::string::npos || outerClose == std::string::npos || outerClose <= outerOpen) {
        CCLOG("CCRectFromString: malformed rect \"%s\"", pszContent);
        return CCRectZero;
    }
    std::string inner = text.substr(outerOpen + 1, outerClose - outerOpen - 1);
    float x, y, w, h;
    size_t afterOrigin = 0, afterSize = 0;
    // For "{{0,0},{64,32}}" the inner text is "{0,0},{64,32}": the first pair ends at index 5, a
    // comma follows, and the second pair yields width 64, height 32.
    if (!readPair(inner, 0, &x, &y, &afterOrigin) || inner.find(',', afterOrigin) == std::string::npos ||
        !readPair(inner, afterOrigin, &w, &h, &afterSize)) {
        CCLOG("CCRectFromString: malformed rect \"%s\"", pszContent);
        return CCRectZero;
    }
    return CCRect(x, y, w, h);
}

CCPoint CCPointFromString(const char* pszContent) {
    float x, y;
    size_t end = 0;
    if (!pszContent || !readPair(pszContent, 0, &x, &y, &end)) {
        CCLOG("CCPointFromString: malformed point \"%s\"", pszContent ? pszContent : "(null)");
        return CCPointZero;
    }
    return CCPoint(x, y);
}

CCSize CCSizeFromString(const char* pszContent) {
    float w, h;
    size_t end = 0;
    if (!pszContent || !readPair(pszContent, 0, &w, &h, &end)) {
        CCLOG("CCSizeFromString: malformed size \"%s\"", pszContent ? pszContent : "(null)");
        return CCSizeZero;
    }
    return CCSize(w, h);
}

NS_CC_END
