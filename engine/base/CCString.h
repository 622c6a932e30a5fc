// Reference-counted text; property lists store every scalar as one of these.
#ifndef ONETAP_ENGINE_BASE_CCSTRING_H
#define ONETAP_ENGINE_BASE_CCSTRING_H

#include <cstdarg>
#include <cstring>
#include <string>

#include "base/CCObject.h"

NS_CC_BEGIN

class CCArray;

/** Size of the buffer createWithFormat formats into; longer results are cut. */
static const int kCCMaxStringLen = 1024 * 100;

class CC_DLL CCString : public CCObject {
public:
    CCString();
    CCString(const char* str);
    CCString(const std::string& str);
    CCString(const CCString& str);
    virtual ~CCString();

    CCString& operator=(const CCString& other);

    /** Replaces the text with the printf-style result. */
    bool initWithFormat(const char* format, ...) CC_FORMAT_PRINTF(2, 3);

    /** atoi of the text; 0 for "". */
    int intValue() const;
    unsigned int uintValue() const;
    /** atof of the text; 0 for "". */
    float floatValue() const;
    double doubleValue() const;
    /** False for "", "0" and "false"; true otherwise. */
    bool boolValue() const;
    const char* getCString() const;
    unsigned int length() const;
    /** strcmp with pStr. */
    int compare(const char* pStr) const;

    virtual CCObject* copyWithZone(CCZone* pZone);
    /** Same text (and pObject is a CCString). */
    virtual bool isEqual(const CCObject* pObject);

    /** Autoreleased copy of str. */
    static CCString* create(const std::string& str);
    /** Autoreleased printf-style result (100 KiB buffer). */
    static CCString* createWithFormat(const char* format, ...) CC_FORMAT_PRINTF(1, 2);
    /** Autoreleased text from nLen bytes of pData; NULL when pData is NULL. */
    static CCString* createWithData(const unsigned char* pData, unsigned long nLen);
    /** Autoreleased contents of a resource file; NULL when it cannot be read. */
    static CCString* createWithContentsOfFile(const char* pszFileName);

    /** Autoreleased array of CCString pieces between separators. */
    CCArray* componentsSeparatedByString(const char* delimiter);

private:
    bool initWithFormatAndValist(const char* format, va_list ap);

public:
    std::string m_sString; // the text
};

struct CCStringCompare {
    bool operator()(CCString* a, CCString* b) const { return strcmp(a->getCString(), b->getCString()) < 0; }
};

#define CCStringMake(str) ::cocos2d::CCString::create(str)
#define ccs CCStringMake

NS_CC_END

#endif
