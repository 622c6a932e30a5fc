// Helpers for the game shell's tests: a temporary resource folder with property-list fixtures,
// and a scoped environment variable.
#ifndef ONETAP_TESTS_SUPPORT_SHELLTESTSUPPORT_H
#define ONETAP_TESTS_SUPPORT_SHELLTESTSUPPORT_H

#include <string>
#include <vector>

namespace onetap_test {

/** A complete XML property list around body (one <dict>, <array>, ... element). */
std::string plistDocument(const std::string& body);

/** A fresh folder under the system's temp folder, removed with everything in it at destruction. */
class TempResourceDir {
public:
    TempResourceDir();
    ~TempResourceDir();
    TempResourceDir(const TempResourceDir&) = delete;
    TempResourceDir& operator=(const TempResourceDir&) = delete;

    /** The folder, without a trailing '/'. */
    const std::string& dir() const { return m_dir; }
    /** Absolute path of name inside the folder (the file need not exist). */
    std::string path(const std::string& name) const;
    /** Writes contents to name (replacing it); returns its absolute path. */
    std::string writeFile(const std::string& name, const std::string& contents) const;
    /** Puts the shipped resource of this name in the folder (a link to it); returns its absolute path. */
    std::string linkShippedFile(const std::string& name) const;
    /** Writes a level file: a dict whose "levels" array holds one string per line. */
    std::string writeLevelsPlist(const std::string& name, const std::vector<std::string>& lines) const;
    /** Writes a localisation file: a dict of string keys to string texts. */
    std::string writeStringsPlist(const std::string& name,
                                  const std::vector<std::pair<std::string, std::string>>& texts) const;

private:
    std::string m_dir;
};

/** Sets (or, with NULL, unsets) an environment variable and restores the old state at destruction. */
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    bool m_hadValue = false;
    std::string m_oldValue;
};

} // namespace onetap_test

#endif
