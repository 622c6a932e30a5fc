#include "base/CCUserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml2.h>

#include "base/CCFileUtils.h"
#include "base/CCFileWrite.h"
#include "base/ccMacros.h"

NS_CC_BEGIN

CCUserDefault* CCUserDefault::s_sharedUserDefault = NULL;
std::string CCUserDefault::s_filePath;

static const char* const kRootElement = "userDefaultRoot";
static const char* const kEntryElement = "entry";
static const char* const kKeyAttribute = "key";
// What follows the store's name in the temporary file a save writes (ccReplaceFile); the writer's pid
// follows.
static const char* const kTemporarySuffix = ".tmp-";
// A store of best results and flags is a few kilobytes; a file beyond this is damaged or not ours,
// and is set aside like a corrupt one instead of slowing every launch and every save.
static const off_t s_maxFileBytes = 1024 * 1024;
// After a failed save the values stay in memory; the file is tried again at most this often.
static const double s_retryWriteSeconds = 30;

static double monotonicSeconds() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

CCUserDefault* CCUserDefault::sharedUserDefault() {
    if (s_sharedUserDefault == NULL) {
        s_sharedUserDefault = new CCUserDefault();
        s_sharedUserDefault->load();
    }
    return s_sharedUserDefault;
}

void CCUserDefault::purgeSharedUserDefault() {
    CC_SAFE_DELETE(s_sharedUserDefault);
}

const std::string& CCUserDefault::getXMLFilePath() {
    if (s_sharedUserDefault == NULL) {
        s_filePath = CCFileUtils::getDataDirectory() + "/UserDefault.xml";
    }
    return s_filePath;
}

bool CCUserDefault::isXMLFileExist() {
    return access(getXMLFilePath().c_str(), F_OK) == 0;
}

CCUserDefault::CCUserDefault()
    : m_bCanWrite(true), m_bUnsaved(false), m_bWriteFailing(false), m_lastFailedWrite(0) {
    s_filePath = CCFileUtils::getDataDirectory() + "/UserDefault.xml";
}

CCUserDefault::~CCUserDefault() {}

// ----------------------------------------------------------------------------------------------
// loading

static bool readWholeFile(const std::string& path, std::string* contents) {
    FILE* fp = fopen(path.c_str(), "rb");
    if (fp == NULL) {
        return false;
    }
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), fp)) > 0) {
        contents->append(buffer, got);
    }
    bool ok = ferror(fp) == 0;
    fclose(fp);
    return ok;
}

// Removes the temporary files of saves that an earlier run did not finish (it was killed or lost
// power between writing and renaming). A file of a process still running is left alone.
void CCUserDefault::removeStaleTemporaryFiles() {
    size_t slash = s_filePath.rfind('/');
    std::string folder = slash == std::string::npos ? "." : s_filePath.substr(0, slash);
    std::string prefix = s_filePath.substr(slash == std::string::npos ? 0 : slash + 1) + kTemporarySuffix;
    DIR* dir = opendir(folder.c_str());
    if (dir == NULL) {
        return;
    }
    int removed = 0;
    while (struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (strncmp(name, prefix.c_str(), prefix.size()) != 0) {
            continue;
        }
        char* end = NULL;
        long pid = strtol(name + prefix.size(), &end, 10);
        if (end == name + prefix.size() || *end != '\0' || pid <= 0) {
            continue;
        }
        bool running = pid == (long)getpid() || kill((pid_t)pid, 0) == 0 || errno == EPERM;
        if (!running && unlink((folder + "/" + name).c_str()) == 0) {
            ++removed;
        }
    }
    closedir(dir);
    if (removed > 0) {
        CCLOG("CCUserDefault: removed %d unfinished save(s) of an earlier run", removed);
    }
}

void CCUserDefault::load() {
    m_values.clear();
    removeStaleTemporaryFiles();
    struct stat info;
    if (stat(s_filePath.c_str(), &info) != 0) {
        return; // first run: an empty store, the file appears with the first set
    }
    if (info.st_size > s_maxFileBytes) {
        char reason[64];
        snprintf(reason, sizeof(reason), "%lld bytes, more than a store ever holds", (long long)info.st_size);
        setAside(reason);
        return;
    }
    std::string contents;
    if (!readWholeFile(s_filePath, &contents)) {
        // NOTE: an unreadable (not corrupt) file is left alone and not overwritten.
        CCLOG("CCUserDefault: cannot read %s: %s; settings are kept in memory only", s_filePath.c_str(),
              strerror(errno));
        m_bCanWrite = false;
        return;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(contents.c_str(), contents.size()) != tinyxml2::XML_SUCCESS) {
        setAside(doc.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root == NULL || strcmp(root->Name(), kRootElement) != 0) {
        setAside("no <userDefaultRoot> element");
        return;
    }
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        // Our layout is <entry key="...">value</entry>; the plain <key>value</key>
        // layout is read too.
        const char* key = element->Name();
        if (strcmp(key, kEntryElement) == 0 && element->Attribute(kKeyAttribute)) {
            key = element->Attribute(kKeyAttribute);
        }
        m_values[key] = element->GetText() ? element->GetText() : "";
    }
}

void CCUserDefault::setAside(const char* reason) {
    char stamp[32];
    time_t now = time(NULL);
    struct tm local;
    localtime_r(&now, &local);
    strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    std::string aside = s_filePath + ".corrupt-" + stamp;
    for (int n = 1; access(aside.c_str(), F_OK) == 0; ++n) {
        char suffix[16];
        snprintf(suffix, sizeof(suffix), "-%d", n);
        aside = s_filePath + ".corrupt-" + stamp + suffix;
    }
    if (rename(s_filePath.c_str(), aside.c_str()) != 0) {
        CCLOG("CCUserDefault: %s is corrupt (%s) and cannot be set aside (%s); "
              "settings are kept in memory only",
              s_filePath.c_str(), reason ? reason : "", strerror(errno));
        m_bCanWrite = false;
        return;
    }
    CCLOG("CCUserDefault: %s is corrupt (%s); kept as %s, starting with empty "
          "settings",
          s_filePath.c_str(), reason ? reason : "", aside.c_str());
}

// ----------------------------------------------------------------------------------------------
// writing

bool CCUserDefault::writeFile(std::string* why) {
    if (!m_bCanWrite) {
        *why = "the unreadable file is kept";
        return false;
    }
    tinyxml2::XMLPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"utf-8\"");
    printer.OpenElement(kRootElement);
    for (std::map<std::string, std::string>::const_iterator it = m_values.begin(); it != m_values.end();
         ++it) {
        printer.OpenElement(kEntryElement);
        printer.PushAttribute(kKeyAttribute, it->first.c_str());
        printer.PushText(it->second.c_str());
        printer.CloseElement();
    }
    printer.CloseElement();

    std::string folder = s_filePath.substr(0, s_filePath.rfind('/'));
    if (!folder.empty() && !CCFileUtils::createDirectories(folder)) {
        *why = "cannot create " + folder;
        return false;
    }
    // NOTE: the new file replaces the old one only once it is complete and synced, so a crash at
    // any point leaves either the old or the new complete file.
    const std::string xml(printer.CStr(), (size_t)printer.CStrSize() - 1);
    if (!ccReplaceFile(s_filePath, xml, why)) {
        *why = "saving failed: " + *why;
        return false;
    }
    return true;
}

void CCUserDefault::store(const char* pKey, const std::string& value) {
    if (pKey == NULL || pKey[0] == '\0') {
        CCLOG("CCUserDefault: a value without a key was not stored");
        return;
    }
    m_values[pKey] = value;
    m_bUnsaved = true;
    save(false);
}

// Writes the unsaved values. After a failure, sets keep the values in memory and leave the file
// alone until s_retryWriteSeconds have passed, so no frame pays for a store that cannot be written.
void CCUserDefault::save(bool evenWhileFailing) {
    if (!m_bUnsaved || !m_bCanWrite) {
        return;
    }
    double now = monotonicSeconds();
    if (m_bWriteFailing && !evenWhileFailing && now - m_lastFailedWrite < s_retryWriteSeconds) {
        return;
    }
    std::string why;
    if (writeFile(&why)) {
        if (m_bWriteFailing) {
            CCLOG("CCUserDefault: %s is saved again", s_filePath.c_str());
        }
        m_bUnsaved = false;
        m_bWriteFailing = false;
        return;
    }
    if (!m_bWriteFailing) {
        CCLOG("CCUserDefault: %s (%s); settings are kept in memory and saving is tried again every %g s",
              s_filePath.c_str(), why.c_str(), s_retryWriteSeconds);
    }
    m_bWriteFailing = true;
    m_lastFailedWrite = now;
}

const std::string* CCUserDefault::find(const char* pKey) const {
    if (pKey == NULL) {
        return NULL;
    }
    std::map<std::string, std::string>::const_iterator it = m_values.find(pKey);
    return it == m_values.end() ? NULL : &it->second;
}

void CCUserDefault::flush() {
    save(true);
}

// ----------------------------------------------------------------------------------------------
// getters

bool CCUserDefault::getBoolForKey(const char* pKey) {
    return getBoolForKey(pKey, false);
}

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue) {
    const std::string* value = find(pKey);
    return value ? *value == "true" : defaultValue;
}

int CCUserDefault::getIntegerForKey(const char* pKey) {
    return getIntegerForKey(pKey, 0);
}

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue) {
    const std::string* value = find(pKey);
    return value ? atoi(value->c_str()) : defaultValue;
}

float CCUserDefault::getFloatForKey(const char* pKey) {
    return getFloatForKey(pKey, 0.f);
}

float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue) {
    const std::string* value = find(pKey);
    return value ? (float)atof(value->c_str()) : defaultValue;
}

double CCUserDefault::getDoubleForKey(const char* pKey) {
    return getDoubleForKey(pKey, 0.0);
}

double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue) {
    const std::string* value = find(pKey);
    return value ? atof(value->c_str()) : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* pKey) {
    return getStringForKey(pKey, "");
}

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue) {
    const std::string* value = find(pKey);
    return value ? *value : defaultValue;
}

// ----------------------------------------------------------------------------------------------
// setters

void CCUserDefault::setBoolForKey(const char* pKey, bool value) {
    store(pKey, value ? "true" : "false");
}

void CCUserDefault::setIntegerForKey(const char* pKey, int value) {
    char text[32];
    snprintf(text, sizeof(text), "%d", value);
    store(pKey, text);
}

void CCUserDefault::setFloatForKey(const char* pKey, float value) {
    // NOTE: 9 significant digits read back as the same float (a fixed "%f" would
    // lose small values).
    char text[64];
    snprintf(text, sizeof(text), "%.9g", value);
    store(pKey, text);
}

void CCUserDefault::setDoubleForKey(const char* pKey, double value) {
    char text[64];
    snprintf(text, sizeof(text), "%.17g", value);
    store(pKey, text);
}

void CCUserDefault::setStringForKey(const char* pKey, const std::string& value) {
    store(pKey, value);
}

NS_CC_END
