/*
 * Resolves resource names to paths and reads them, and reads and writes XML property lists as
 * CCDictionary and CCArray trees. A relative name is resolved by trying each search path and,
 * within it, each resolution directory; the first existing candidate is cached by name. Every
 * change to either list clears that cache under the same mutex. getFileData resolves the name and
 * reads it through ccReadRegularFile with the resource size bound; plist loading parses that data
 * with tinyxml2 into objects created at count 1, and writing walks such a tree back into XML.
 */
#include "base/CCFileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml2.h>

#include "base/CCArray.h"
#include "base/CCBool.h"
#include "base/CCDictionary.h"
#include "base/CCDouble.h"
#include "base/CCFileRead.h"
#include "base/CCFloat.h"
#include "base/CCInteger.h"
#include "base/CCString.h"

#ifndef ONETAP_RESOURCE_DIR
// Used only when the ONETAP_RESOURCE_DIR environment variable is unset or empty at init.
#define ONETAP_RESOURCE_DIR "resources"
#endif

NS_CC_BEGIN

CCFileUtils* CCFileUtils::s_sharedFileUtils = NULL;

// An empty path stays empty, so "" as a resolution directory adds nothing to a path.
static std::string withTrailingSlash(const std::string& path) {
    if (!path.empty() && path[path.size() - 1] != '/') {
        return path + "/";
    }
    return path;
}

// Unset and set-but-empty both give "", so callers test only for empty.
static std::string envOrEmpty(const char* name) {
    const char* value = getenv(name);
    return value ? std::string(value) : std::string();
}

bool CCFileUtils::createDirectories(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // Each pass makes the prefix ending before the next '/'; starting at index 1 skips the leading
    // '/' of an absolute path. For "/x/y/z" it makes "/x", then "/x/y", then, with slash at npos,
    // the whole "/x/y/z".
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        // EEXIST is accepted so existing folders pass; it is also returned when the name is an
        // existing file, which the final stat catches.
        if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            CCLOG("CCFileUtils: cannot create folder %s: %s", prefix.c_str(), strerror(errno));
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat info;
    // True only when the full path now exists as a directory.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Created and initialised on first call; after purgeFileUtils deletes it, the next call makes a
// fresh one.
CCFileUtils* CCFileUtils::sharedFileUtils() {
    if (s_sharedFileUtils == NULL) {
        s_sharedFileUtils = new CCFileUtils();
        s_sharedFileUtils->init();
    }
    return s_sharedFileUtils;
}

void CCFileUtils::purgeFileUtils() {
    CC_SAFE_DELETE(s_sharedFileUtils);
}

CCFileUtils::CCFileUtils() : m_bPopupNotify(true) {}

CCFileUtils::~CCFileUtils() {}

// Afterwards the root, with a trailing slash, is the only search path and "" the only resolution
// directory, so a name is looked for as root plus name.
bool CCFileUtils::init() {
    std::string root = envOrEmpty("ONETAP_RESOURCE_DIR");
    if (root.empty()) {
        root = ONETAP_RESOURCE_DIR;
    }
    m_strDefaultResRootPath = withTrailingSlash(root);
    m_searchPathArray.push_back(m_strDefaultResRootPath);
    m_searchResolutionsOrderArray.push_back("");
    return true;
}

void CCFileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_fullPathCache.clear();
}

// ----------------------------------------------------------------------------------------------
// reading

unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize) {
    // Zeroed first so every failing return leaves the size at 0.
    if (pSize) {
        *pSize = 0;
    }
    if (pszFileName == NULL || pszMode == NULL || pszFileName[0] == '\0') {
        CCLOG("CCFileUtils::getFileData: no file name");
        return NULL;
    }
    std::string fullPath = fullPathForFilename(pszFileName);
    std::string contents;
    const CCFileReadStatus status = ccReadRegularFile(fullPath, kCCResourceFileMaxBytes, contents);
    if (status != CCFileReadStatus::Read) {
        CCLOG("Get data from file(%s) failed: %s", pszFileName, ccFileReadProblem(status));
        return NULL;
    }
    size_t got = contents.size();
    // One extra byte for the terminator; the caller frees the buffer with delete[], as
    // plistTopElement does.
    unsigned char* buffer = new unsigned char[got + 1];
    memcpy(buffer, contents.data(), got);
    buffer[got] = 0; // NOTE: not counted in the size; lets text readers treat it
                     // as a C string
    if (pSize) {
        *pSize = (unsigned long)got;
    }
    return buffer;
}

// ----------------------------------------------------------------------------------------------
// paths

std::string CCFileUtils::getPathForFilename(const std::string& filename,
                                            const std::string& resolutionDirectory,
                                            const std::string& searchPath) {
    // Splits at the last '/' and puts the resolution directory between folder and file:
    // "img/a.png" with resolution "hd/" and search path "res/" gives "res/img/hd/a.png". An empty
    // string means that candidate does not exist.
    std::string folder;
    std::string file = filename;
    size_t slash = filename.rfind('/');
    if (slash != std::string::npos) {
        folder = filename.substr(0, slash + 1);
        file = filename.substr(slash + 1);
    }
    std::string path = searchPath + folder + resolutionDirectory + file;
    return isFileExist(path) ? path : std::string();
}

std::string CCFileUtils::fullPathForFilename(const char* pszFileName) {
    if (pszFileName == NULL) {
        return "";
    }
    std::string name(pszFileName);
    // Empty and absolute names are returned as given, without searching or caching.
    if (name.empty() || isAbsolutePath(name)) {
        return name;
    }
    std::vector<std::string> searchPaths;
    std::vector<std::string> resolutions;
    {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        std::map<std::string, std::string>::iterator cached = m_fullPathCache.find(name);
        if (cached != m_fullPathCache.end()) {
            return cached->second;
        }
        searchPaths = m_searchPathArray;
        resolutions = m_searchResolutionsOrderArray;
    }
    // Search paths are the outer loop, so an earlier search path wins even over a resolution
    // directory listed earlier in a later one.
    for (size_t i = 0; i < searchPaths.size(); ++i) {
        for (size_t j = 0; j < resolutions.size(); ++j) {
            std::string path = getPathForFilename(name, resolutions[j], searchPaths[i]);
            if (!path.empty()) {
                std::lock_guard<std::mutex> lock(m_cacheMutex);
                m_fullPathCache[name] = path;
                return path;
            }
        }
    }
    CCLOG("fullPathForFilename: No file found at %s. Possible missing file.", pszFileName);
    // A miss is not cached, so each later call searches again.
    return name;
}

// Joins the folder of pszRelativeFile with pszFilename: "ui/menu.plist" and "a.png" give
// "ui/a.png". The result is not searched or checked, and its buffer belongs to an autoreleased
// CCString, valid until the pool drains.
const char* CCFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile) {
    std::string relative = pszRelativeFile ? pszRelativeFile : "";
    size_t slash = relative.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : relative.substr(0, slash + 1);
    return CCString::create(folder + (pszFilename ? pszFilename : ""))->getCString();
}

// Each entry gets a trailing slash ("hd" becomes "hd/"); "" is appended last unless already given,
// so the plain folder is still tried.
void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder) {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_fullPathCache.clear();
    m_searchResolutionsOrderArray.clear();
    bool hasEmpty = false;
    for (size_t i = 0; i < searchResolutionsOrder.size(); ++i) {
        std::string order = withTrailingSlash(searchResolutionsOrder[i]);
        hasEmpty = hasEmpty || order.empty();
        m_searchResolutionsOrderArray.push_back(order);
    }
    if (!hasEmpty) {
        m_searchResolutionsOrderArray.push_back("");
    }
}

// Appended at the end, so it is tried after every earlier entry, including "" when that is
// present.
void CCFileUtils::addSearchResolutionsOrder(const char* order) {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_fullPathCache.clear();
    m_searchResolutionsOrderArray.push_back(withTrailingSlash(order ? order : ""));
}

const std::vector<std::string>& CCFileUtils::getSearchResolutionsOrder() {
    return m_searchResolutionsOrderArray;
}

// Relative entries are taken under the resource root; the root is appended last when no entry
// equals it.
void CCFileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_fullPathCache.clear();
    m_searchPathArray.clear();
    bool hasRoot = false;
    for (size_t i = 0; i < searchPaths.size(); ++i) {
        std::string path = searchPathFor(searchPaths[i]);
        hasRoot = hasRoot || path == m_strDefaultResRootPath;
        m_searchPathArray.push_back(path);
    }
    // The resource root always stays searchable, last.
    if (!hasRoot) {
        m_searchPathArray.push_back(m_strDefaultResRootPath);
    }
}

// "levels" gives root plus "levels/"; "/opt/x" gives "/opt/x/".
std::string CCFileUtils::searchPathFor(const std::string& path) {
    return withTrailingSlash(isAbsolutePath(path) ? path : m_strDefaultResRootPath + path);
}

// Appended after the existing entries, the root included, so it is searched after them.
void CCFileUtils::addSearchPath(const char* path) {
    std::string fullPath = searchPathFor(path ? path : "");
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_fullPathCache.clear();
    m_searchPathArray.push_back(fullPath);
}

// Removes every equal entry; since "" maps to the root, removeSearchPath("") removes the root
// itself.
void CCFileUtils::removeSearchPath(const char* path) {
    std::string fullPath = searchPathFor(path ? path : "");
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_fullPathCache.clear();
    for (std::vector<std::string>::iterator it = m_searchPathArray.begin(); it != m_searchPathArray.end();) {
        // erase returns the following element, so the iterator is advanced only when nothing was
        // removed.
        it = *it == fullPath ? m_searchPathArray.erase(it) : it + 1;
    }
}

const std::vector<std::string>& CCFileUtils::getSearchPaths() {
    return m_searchPathArray;
}

// Order: ONETAP_DATA_DIR, then XDG_DATA_HOME plus "onetap", then HOME (or "/tmp" when unset) plus
// ".local/share/onetap".
std::string CCFileUtils::getDataDirectory() {
    std::string dir = envOrEmpty("ONETAP_DATA_DIR");
    if (dir.empty()) {
        std::string xdg = envOrEmpty("XDG_DATA_HOME");
        if (!xdg.empty()) {
            dir = withTrailingSlash(xdg) + "onetap";
        } else {
            std::string home = envOrEmpty("HOME");
            dir = withTrailingSlash(home.empty() ? std::string("/tmp") : home) + ".local/share/onetap";
        }
    }
    // Strips trailing slashes but keeps a lone "/".
    while (dir.size() > 1 && dir[dir.size() - 1] == '/') {
        dir.erase(dir.size() - 1);
    }
    return dir;
}

std::string CCFileUtils::getWritablePath() {
    std::string path = getDataDirectory() + "/Documents/";
    // The folder is made without its trailing slash; the path is returned whether or not creating
    // it succeeded.
    createDirectories(path.substr(0, path.size() - 1));
    return path;
}

bool CCFileUtils::isFileExist(const std::string& strFilePath) {
    if (strFilePath.empty()) {
        return false;
    }
    // A relative path is checked under the resource root.
    std::string path = isAbsolutePath(strFilePath) ? strFilePath : m_strDefaultResRootPath + strFilePath;
    // Tests existence only, so a directory of that name also counts.
    return access(path.c_str(), F_OK) == 0;
}

bool CCFileUtils::isAbsolutePath(const std::string& strPath) {
    return !strPath.empty() && strPath[0] == '/';
}

// ----------------------------------------------------------------------------------------------
// property lists

// Element names of values the engine drops (no entry is made).
static bool isDroppedPlistValue(const char* name) {
    // These are left out without a log line, unlike unknown elements.
    return strcmp(name, "date") == 0 || strcmp(name, "data") == 0;
}

static CCObject* newObjectFromPlistValue(const tinyxml2::XMLElement* element, const char* path);

// Expects key and value as sibling pairs. After a key, child moves to its value so the loop's step
// lands on the next key. A key followed by another key, or by nothing, is skipped and the next key
// starts a new pair; a repeated key replaces the earlier value through setObject.
static CCDictionary* newDictionaryFromPlist(const tinyxml2::XMLElement* dictElement, const char* path) {
    CCDictionary* dict = new CCDictionary();
    for (const tinyxml2::XMLElement* child = dictElement->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (strcmp(child->Name(), "key") != 0) {
            CCLOG("plist %s: <%s> without a <key> skipped", path, child->Name());
            continue;
        }
        const char* key = child->GetText() ? child->GetText() : "";
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        if (valueElement == NULL || strcmp(valueElement->Name(), "key") == 0) {
            CCLOG("plist %s: key \"%s\" has no value, skipped", path, key);
            continue;
        }
        child = valueElement;
        CCObject* value = newObjectFromPlistValue(valueElement, path);
        if (value) {
            // setObject retains, and release drops the count of 1 from creation, so the dictionary
            // becomes the only owner.
            dict->setObject(value, std::string(key));
            value->release();
        }
    }
    return dict;
}

// Children are values in order; dropped or unknown ones leave no gap.
static CCArray* newArrayFromPlist(const tinyxml2::XMLElement* arrayElement, const char* path) {
    CCArray* array = new CCArray();
    for (const tinyxml2::XMLElement* child = arrayElement->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        CCObject* value = newObjectFromPlistValue(child, path);
        if (value) {
            array->addObject(value);
            value->release();
        }
    }
    return array;
}

// A new object (count 1) for one plist value element, or NULL for dropped or
// unknown elements.
static CCObject* newObjectFromPlistValue(const tinyxml2::XMLElement* element, const char* path) {
    const char* name = element->Name();
    if (strcmp(name, "dict") == 0) {
        return newDictionaryFromPlist(element, path);
    }
    if (strcmp(name, "array") == 0) {
        return newArrayFromPlist(element, path);
    }
    // Numbers stay as text: <integer>42</integer> becomes CCString "42".
    if (strcmp(name, "string") == 0 || strcmp(name, "integer") == 0 || strcmp(name, "real") == 0) {
        // Numbers keep their literal text; intValue/floatValue read them back.
        return new CCString(element->GetText() ? element->GetText() : "");
    }
    // Booleans become "1" and "0" strings, so a plist read and written again holds
    // <string>1</string> where it had <true/>.
    if (strcmp(name, "true") == 0) {
        return new CCString("1");
    }
    if (strcmp(name, "false") == 0) {
        return new CCString("0");
    }
    if (!isDroppedPlistValue(name)) {
        CCLOG("plist %s: unknown element <%s> skipped", path, name);
    }
    return NULL;
}

// The dict or array element at the top of a plist file, or NULL (with a log
// line).
static const tinyxml2::XMLElement* plistTopElement(tinyxml2::XMLDocument& doc, CCFileUtils* utils,
                                                   const std::string& filename, const char* wanted) {
    // The data is freed right after parsing; the element returned lives inside doc, which is why
    // the caller supplies doc and keeps it alive.
    unsigned long size = 0;
    unsigned char* data = utils->getFileData(filename.c_str(), "rb", &size);
    if (data == NULL) {
        CCLOG("plist %s: cannot be read", filename.c_str());
        return NULL;
    }
    tinyxml2::XMLError error = doc.Parse((const char*)data, (size_t)size);
    delete[] data;
    if (error != tinyxml2::XML_SUCCESS) {
        CCLOG("plist %s: malformed XML (%s)", filename.c_str(), doc.ErrorStr());
        return NULL;
    }
    const tinyxml2::XMLElement* top = doc.RootElement();
    // Accepts both a <plist> wrapper around the top element and a bare dict or array as the root.
    if (top && strcmp(top->Name(), "plist") == 0) {
        top = top->FirstChildElement();
    }
    if (top == NULL || strcmp(top->Name(), wanted) != 0) {
        CCLOG("plist %s: top element is not <%s>", filename.c_str(), wanted);
        return NULL;
    }
    return top;
}

CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string& filename) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* top = plistTopElement(doc, this, filename, "dict");
    // The dictionary is at count 1 and not autoreleased; the caller releases it.
    return top ? newDictionaryFromPlist(top, filename.c_str()) : NULL;
}

CCArray* CCFileUtils::createCCArrayWithContentsOfFile(const std::string& filename) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* top = plistTopElement(doc, this, filename, "array");
    return top ? newArrayFromPlist(top, filename.c_str()) : NULL;
}

static void printPlistValue(tinyxml2::XMLPrinter& printer, CCObject* value);

static void printPlistDictionary(tinyxml2::XMLPrinter& printer, CCDictionary* dict) {
    printer.OpenElement("dict");
    CCDictElement* element = NULL;
    CCDICT_FOREACH(dict, element) {
        printer.OpenElement("key");
        // Integer keys are printed as numbers inside <key>; reading them back gives string keys.
        if (dict->m_eDictType == CCDictionary::kCCDictInt) {
            printer.PushText((int64_t)element->getIntKey());
        } else {
            printer.PushText(element->getStrKey());
        }
        printer.CloseElement();
        printPlistValue(printer, element->getObject());
    }
    printer.CloseElement();
}

static void printPlistValue(tinyxml2::XMLPrinter& printer, CCObject* value) {
    // The first matching cast wins; a value of any other type is logged and printed as nothing.
    if (CCDictionary* dict = dynamic_cast<CCDictionary*>(value)) {
        printPlistDictionary(printer, dict);
    } else if (CCArray* array = dynamic_cast<CCArray*>(value)) {
        printer.OpenElement("array");
        CCObject* item = NULL;
        CCARRAY_FOREACH(array, item) {
            printPlistValue(printer, item);
        }
        printer.CloseElement();
    } else if (CCString* str = dynamic_cast<CCString*>(value)) {
        printer.OpenElement("string");
        printer.PushText(str->getCString());
        printer.CloseElement();
    } else if (CCInteger* integer = dynamic_cast<CCInteger*>(value)) {
        printer.OpenElement("integer");
        printer.PushText(integer->getValue());
        printer.CloseElement();
    } else if (CCFloat* f = dynamic_cast<CCFloat*>(value)) {
        printer.OpenElement("real");
        printer.PushText(f->getValue());
        printer.CloseElement();
    } else if (CCDouble* d = dynamic_cast<CCDouble*>(value)) {
        printer.OpenElement("real");
        printer.PushText(d->getValue());
        printer.CloseElement();
    } else if (CCBool* b = dynamic_cast<CCBool*>(value)) {
        printer.OpenElement(b->getValue() ? "true" : "false");
        printer.CloseElement();
    } else {
        CCLOG("writeToFile: a value of an unsupported type was left out");
    }
}

bool CCFileUtils::writeToFile(CCDictionary* dict, const std::string& fullPath) {
    if (dict == NULL || fullPath.empty()) {
        return false;
    }
    // Opens with "wb", so an existing file is truncated before anything is written.
    FILE* fp = fopen(fullPath.c_str(), "wb");
    if (fp == NULL) {
        CCLOG("writeToFile: cannot open %s: %s", fullPath.c_str(), strerror(errno));
        return false;
    }
    tinyxml2::XMLPrinter printer(fp);
    // Writes the declaration and <plist version="1.0"> wrapper, which plistTopElement accepts on
    // reading.
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    printPlistDictionary(printer, dict);
    printer.CloseElement();
    bool ok = ferror(fp) == 0;
    // fclose runs even after an ferror, and a failing close, as when the final flush fails, also
    // makes the result false.
    ok = fclose(fp) == 0 && ok;
    if (!ok) {
        CCLOG("writeToFile: writing %s failed", fullPath.c_str());
    }
    return ok;
}

NS_CC_END
