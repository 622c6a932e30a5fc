/*
 * Makes a folder in the temporary folder for one run, leaving path() empty on failure, and removes
 * the folder with its contents at destruction.
 */
#include "tools/autoplay/AutoplayDataDir.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

AutoplayDataDir::AutoplayDataDir(const char* prefix) {
    std::error_code error;
    // The non-throwing overload is used, so a missing temporary folder is reported on stderr and
    // leaves path() empty instead of throwing.
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        std::fprintf(stderr, "onetap-autoplay: no temporary folder: %s\n", error.message().c_str());
        return;
    }
    std::string pattern = (temporary / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

AutoplayDataDir::~AutoplayDataDir() {
    // If no folder was made, there is nothing to remove.
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
