// Finding and reading resource files, and where the program may write.
#ifndef ONETAP_ENGINE_BASE_CCFILEUTILS_H
#define ONETAP_ENGINE_BASE_CCFILEUTILS_H

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/CCObject.h"

NS_CC_BEGIN

class CCDictionary;
class CCArray;

/** The largest file getFileData reads (plists, bitmap fonts and other text resources). */
const size_t kCCResourceFileMaxBytes = 4u * 1024u * 1024u;

/**
 * Resource root: ONETAP_RESOURCE_DIR from the environment, else the compile definition of the same
 * name. Data dir: ONETAP_DATA_DIR, else $XDG_DATA_HOME/onetap, else ~/.local/share/onetap. Both are
 * read when the shared instance is made (purgeFileUtils() makes the next call read them again).
 */
class CC_DLL CCFileUtils {
public:
    virtual ~CCFileUtils();

    static CCFileUtils* sharedFileUtils();
    /** Deletes the shared instance (search paths and cache go with it). */
    static void purgeFileUtils();

    /** Forgets the cached name -> full path results. */
    virtual void purgeCachedEntries();

    /**
     * Reads a whole file. pszFileName goes through fullPathForFilename. Returns a new[] buffer the
     * caller deletes with delete[], and its size in *pSize; NULL (and *pSize = 0, one log line naming
     * the file) when it is missing, unreadable, not a regular file or over kCCResourceFileMaxBytes.
     */
    virtual unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize);

    /**
     * The full path of a resource name. A name starting with '/' is returned unchanged. Otherwise
     * each search path is tried in order, with each resolution folder inserted before the file name,
     * and the first existing file wins. When none exists the name comes back unchanged (with a log
     * line). Results are cached. Names are case-sensitive.
     */
    virtual std::string fullPathForFilename(const char* pszFileName);

    /** The folder of pszRelativeFile + pszFilename. The pointer is valid until the pool drains. */
    virtual const char* fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);

    /** Folders inserted between search path and file name, tried in order (default: ""). */
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const char* order);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();

    /** Replaces the search paths; relative ones are taken under the resource root. */
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    /** Appends a search path; a relative one is taken under the resource root. */
    virtual void addSearchPath(const char* path);
    virtual void removeSearchPath(const char* path);
    /** Search paths in order, each with a trailing '/'. Default: the resource root. */
    virtual const std::vector<std::string>& getSearchPaths();

    /** The resource root, with a trailing '/'. */
    const std::string& getResourceRootPath() const { return m_strDefaultResRootPath; }

    /** The documents folder `<data dir>/Documents/` (trailing '/'), created on demand. */
    virtual std::string getWritablePath();

    /**
     * The per-user data folder without trailing '/', read from the environment on each call
     * (ONETAP_DATA_DIR, else $XDG_DATA_HOME/onetap, else ~/.local/share/onetap). Not created here.
     */
    static std::string getDataDirectory();
    /** Creates the folder and its parents (mkdir -p); true when it exists afterwards. */
    static bool createDirectories(const std::string& path);

    /** True when the path (taken under the resource root if relative) exists. */
    virtual bool isFileExist(const std::string& strFilePath);
    /** True when the path starts with '/'. */
    virtual bool isAbsolutePath(const std::string& strPath);

    /** Reads an XML property list whose root is a dict. New object (count 1), or NULL when missing or
     * malformed (with a log line). */
    virtual CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& filename);
    /** Same for a property list whose root is an array. */
    virtual CCArray* createCCArrayWithContentsOfFile(const std::string& filename);
    /** Writes dict as an XML property list to fullPath; false on failure. */
    virtual bool writeToFile(CCDictionary* dict, const std::string& fullPath);

    /** Whether a missing file pops a message (ignored on desktop: it is only logged). */
    virtual void setPopupNotify(bool bNotify) { m_bPopupNotify = bNotify; }
    virtual bool isPopupNotify() { return m_bPopupNotify; }

protected:
    CCFileUtils();
    bool init();
    /** A search path as stored: under the resource root when relative, with a trailing '/'. */
    std::string searchPathFor(const std::string& path);
    std::string getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                   const std::string& searchPath);

    std::string m_strDefaultResRootPath;                    // resource root, trailing '/'
    std::vector<std::string> m_searchPathArray;             // trailing '/'
    std::vector<std::string> m_searchResolutionsOrderArray; // "" or "folder/"
    std::map<std::string, std::string> m_fullPathCache;     // name -> found full path
    std::mutex m_cacheMutex; // guards the cache (plist readers may run off the main thread)
    bool m_bPopupNotify;     // see setPopupNotify

    static CCFileUtils* s_sharedFileUtils;
};

NS_CC_END

#endif
