// The runner's own data folder: made in the system's temporary folder for one run and removed with
// everything in it however the run ends.
#ifndef ONETAP_TOOLS_AUTOPLAY_AUTOPLAYDATADIR_H
#define ONETAP_TOOLS_AUTOPLAY_AUTOPLAYDATADIR_H

#include <string>

class AutoplayDataDir {
public:
    /** Makes "<temporary folder>/<prefix>-XXXXXX"; path() is empty when it cannot be made. */
    explicit AutoplayDataDir(const char* prefix);
    /** Removes the folder and what the run wrote in it. */
    ~AutoplayDataDir();
    AutoplayDataDir(const AutoplayDataDir&) = delete;
    AutoplayDataDir& operator=(const AutoplayDataDir&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

#endif
