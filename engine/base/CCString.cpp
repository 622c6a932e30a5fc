/*
 * Reference-counted wrapper around a std::string with printf-style building, numeric and boolean
 * parsing, loading from bytes or a file, and splitting into a CCArray. The create family returns
 * autoreleased objects. Both format paths go through initWithFormatAndValist, which writes into a
 * fixed 100 KiB buffer.
 */
#include "base/CCString.h"

#include <cstdlib>
#include <vector>

#include "base/CCArray.h"
#include "base/CCFileUtils.h"

NS_CC_BEGIN

CCString::CCString() {}

CCString::CCString(const char* str) : m_sString(str ? str : "") {}

CCString::CCString(const std::string& str) : m_sString(str) {}

CCString::CCString(const CCString& str) : CCObject(), m_sString(str.m_sString) {}

CCString::~CCString() {}

CCString& CCString::operator=(const CCString& other) {
    m_sString = other.m_sString;
    return *this;
}

bool CCString::initWithFormatAndValist(const char* format, va_list ap) {
    std::vector<char> buffer(kCCMaxStringLen);
    // vsnprintf stops at kCCMaxStringLen - 1 characters and always ends with a NUL, so longer
    // results are cut rather than overrun.
    vsnprintf(buffer.data(), kCCMaxStringLen, format, ap);
    m_sString = buffer.data();
    return true;
}

bool CCString::initWithFormat(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    bool ok = initWithFormatAndValist(format, ap);
    va_end(ap);
    return ok;
}

int CCString::intValue() const {
    // atoi reads the leading digits: "12abc" gives 12 and "abc" gives 0.
    return m_sString.empty() ? 0 : atoi(m_sString.c_str());
}

unsigned int CCString::uintValue() const {
    return m_sString.empty() ? 0 : (unsigned int)atoi(m_sString.c_str());
}

float CCString::floatValue() const {
    return m_sString.empty() ? 0.f : (float)atof(m_sString.c_str());
}

double CCString::doubleValue() const {
    return m_sString.empty() ? 0.0 : atof(m_sString.c_str());
}

bool CCString::boolValue() const {
    // The match is case-sensitive: "False" or "no" give true.
    return !(m_sString.empty() || m_sString == "0" || m_sString == "false");
}

const char* CCString::getCString() const {
    return m_sString.c_str();
}

unsigned int CCString::length() const {
    return (unsigned int)m_sString.length();
}

int CCString::compare(const char* pStr) const {
    // A NULL pStr compares as the empty string.
    return strcmp(getCString(), pStr ? pStr : "");
}

CCObject* CCString::copyWithZone(CCZone* pZone) {
    CC_UNUSED_PARAM(pZone);
    return new CCString(m_sString);
}

bool CCString::isEqual(const CCObject* pObject) {
    // dynamic_cast makes any non-CCString, including NULL, compare unequal.
    const CCString* other = dynamic_cast<const CCString*>(pObject);
    return other != NULL && other->m_sString == m_sString;
}

CCString* CCString::create(const std::string& str) {
    CCString* pRet = new CCString(str);
    pRet->autorelease();
    return pRet;
}

CCString* CCString::createWithFormat(const char* format, ...) {
    // Starts from an autoreleased empty string and formats into it, so the result is autoreleased
    // like create's.
    CCString* pRet = CCString::create("");
    va_list ap;
    va_start(ap, format);
    pRet->initWithFormatAndValist(format, ap);
    va_end(ap);
    return pRet;
}

CCString* CCString::createWithData(const unsigned char* pData, unsigned long nLen) {
    if (pData == NULL) {
        return NULL;
    }
    // NOTE: text stops at an embedded NUL, as a C string would.
    std::string text((const char*)pData, (size_t)nLen);
    // Example: the bytes "ab\0cd" with nLen 5 become "ab".
    text.resize(strlen(text.c_str()));
    return CCString::create(text);
}

CCString* CCString::createWithContentsOfFile(const char* pszFileName) {
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(pszFileName, "rb", &size);
    if (data == NULL) {
        return NULL;
    }
    CCString* pRet = CCString::createWithData(data, size);
    // The buffer from getFileData is freed here once its text has been copied into the new string.
    delete[] data;
    return pRet;
}

CCArray* CCString::componentsSeparatedByString(const char* delimiter) {
    CCArray* result = CCArray::create();
    std::string sep = delimiter ? delimiter : "";
    // A NULL or empty separator would match everywhere, so the whole text becomes the single
    // piece.
    if (sep.empty()) {
        result->addObject(CCString::create(m_sString));
        return result;
    }
    size_t start = 0;
    size_t found;
    // Example: "a,,b" split by "," yields "a", "" and "b"; a trailing separator adds an empty last
    // piece.
    while ((found = m_sString.find(sep, start)) != std::string::npos) {
        result->addObject(CCString::create(m_sString.substr(start, found - start)));
        start = found + sep.size();
    }
    result->addObject(CCString::create(m_sString.substr(start)));
    return result;
}

NS_CC_END
