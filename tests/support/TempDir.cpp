#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>

namespace onetap_test {

std::string makeTempDir(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp rewrites the six X's in pattern's own buffer, so on success pattern holds the real
    // folder name; on failure the result is empty.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void removeTempDir(const std::string& dir) {
    if (dir.empty())
        return;
    std::error_code ignored;
    // Errors are ignored, so removal never throws.
    std::filesystem::remove_all(dir, ignored);
}

} // namespace onetap_test
