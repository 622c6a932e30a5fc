// Small persistent key/value store for settings and best results.
#ifndef ONETAP_ENGINE_BASE_CCUSERDEFAULT_H
#define ONETAP_ENGINE_BASE_CCUSERDEFAULT_H

#include <map>
#include <string>

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

/**
 * Values live in memory and in `<data dir>/UserDefault.xml`. Every set writes the whole file through
 * at once and atomically (temporary file, fsync, rename, fsync of the folder), so a crash or kill
 * leaves either the old or the new file, never a torn one; flush() has nothing left to do.
 *
 * The file holds `<userDefaultRoot><entry key="...">value</entry>...</userDefaultRoot>`, which allows
 * any key (also ones starting with a digit); the plain `<key>value</key>` layout is read too. A file
 * that cannot be parsed, or that is larger than a store of settings ever gets (1 MB), is renamed
 * aside to `UserDefault.xml.corrupt-<time>` with a log line and an empty store starts; it is never
 * overwritten. Temporary files left by an earlier run that was killed while saving are removed when
 * the store loads.
 *
 * When the file cannot be written (a read-only or missing data folder, a full disk), the first
 * failure logs one line and the values stay in memory; later sets try the file again at most every
 * 30 s, so a failing store never slows a frame down. flush() always tries at once.
 */
class CC_DLL CCUserDefault {
public:
    ~CCUserDefault();

    /** False when the key was never written. */
    bool getBoolForKey(const char* pKey);
    bool getBoolForKey(const char* pKey, bool defaultValue);
    /** 0 when the key was never written. */
    int getIntegerForKey(const char* pKey);
    int getIntegerForKey(const char* pKey, int defaultValue);
    float getFloatForKey(const char* pKey);
    float getFloatForKey(const char* pKey, float defaultValue);
    double getDoubleForKey(const char* pKey);
    double getDoubleForKey(const char* pKey, double defaultValue);
    /** "" when the key was never written. */
    std::string getStringForKey(const char* pKey);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue);

    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);

    /** Writes the file now if a set could not (every set that could already did). */
    void flush();

    /** The shared store, loaded from the file on first use. */
    static CCUserDefault* sharedUserDefault();
    /** Deletes the shared store; the next sharedUserDefault() loads the file again. */
    static void purgeSharedUserDefault();
    /** Full path of the file, from the data dir in force when the store was made. */
    static const std::string& getXMLFilePath();
    static bool isXMLFileExist();

private:
    CCUserDefault();
    void load();
    void setAside(const char* reason);
    const std::string* find(const char* pKey) const;
    void removeStaleTemporaryFiles();
    void store(const char* pKey, const std::string& value);
    void save(bool evenWhileFailing);
    bool writeFile(std::string* why);

    std::map<std::string, std::string> m_values; // key -> stored text
    bool m_bCanWrite;                            // false when a bad file could not be set aside
    bool m_bUnsaved;                             // a set is not in the file yet
    bool m_bWriteFailing;                        // the last save failed (logged once)
    double m_lastFailedWrite;                    // monotonic seconds of that failure
    static CCUserDefault* s_sharedUserDefault;
    static std::string s_filePath;
};

NS_CC_END

#endif
