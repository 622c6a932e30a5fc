// Runs a program as a child process (no shell involved) and keeps its exit code and last stdout line:
// the one way tests and benchmarks run onetap-autoplay.
#ifndef ONETAP_TESTS_SUPPORT_CHILDRUN_H
#define ONETAP_TESTS_SUPPORT_CHILDRUN_H

#include <string>
#include <utility>
#include <vector>

namespace onetap_test {

struct ChildRunResult {
    int exitCode = -1;    // -1 when the child did not exit normally
    std::string lastLine; // of stdout, without its line break
};

/**
 * Runs program with arguments and extra environment variables; stderr is dropped when quiet. A
 * sanitizer build of the program checks for leaks at exit (with tests/support/lsan.supp), so a leak
 * makes its exit code non-zero.
 */
ChildRunResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment,
                        bool quiet = false);

} // namespace onetap_test

#endif
