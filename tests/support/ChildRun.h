// Runs a program as a child process (no shell involved) and keeps its exit code and last stdout line:
// the one way tests and benchmarks run onetap-autoplay.
#ifndef ONETAP_TESTS_SUPPORT_CHILDRUN_H
#define ONETAP_TESTS_SUPPORT_CHILDRUN_H

#include <string>
#include <utility>
#include <vector>

namespace onetap_test {

struct ChildRunResult {
    int exitCode = -1;     // -1 when the child did not exit normally
    std::string lastLine;  // of stdout, without its line break
    std::string errors;    // all of stderr, when kept
    double cpuSeconds = 0; // user and system time of the child, all its threads
};

/** What becomes of a child's stderr. */
enum class ChildErrors {
    Shown,   // passed on to the caller's stderr
    Dropped, // thrown away
    Kept,    // kept in ChildRunResult::errors
};

/** A program built beside the running one (the game, the runner, the benchmark): its absolute path. */
std::string builtProgram(const std::string& name);

/**
 * Runs program with arguments and extra environment variables. A sanitizer build of the program checks
 * for leaks at exit (with tests/support/lsan.supp), so a leak makes its exit code non-zero.
 */
ChildRunResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment,
                        ChildErrors errors = ChildErrors::Shown);

} // namespace onetap_test

#endif
