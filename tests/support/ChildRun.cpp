/*
 * Runs a program as a child process with fork and execv, with stdout on a pipe and stderr shown,
 * dropped, or kept in a temporary file. The parent reads the pipe to its end before waiting, then
 * reaps the child with wait4 to get its exit status and CPU time. Kept stderr is read back from
 * the file, and only the last non-empty stdout line is returned. If the pipe or the temporary file
 * cannot be made, the default result comes back with exitCode -1.
 */
#include "tests/support/ChildRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace onetap_test {

std::string builtProgram(const std::string& name) {
    // The path is found from the link /proc/self/exe, which exists on Linux.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

ChildRunResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment,
                        ChildErrors errors) {
    ChildRunResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return result;
    // Kept errors go to a file rather than a second pipe, so that neither pipe can fill while the other
    // is read.
    FILE* errorFile = errors == ChildErrors::Kept ? std::tmpfile() : NULL;
    if (errors == ChildErrors::Kept && !errorFile)
        return result;
    const pid_t child = fork();
    if (child == 0) {
        // The child points stdout at the pipe's write end and closes both original ends, so the
        // parent's read sees EOF once the child exits.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (errorFile)
            dup2(fileno(errorFile), STDERR_FILENO);
        // With Dropped, stderr is reopened on /dev/null, and the child exits 127 if that fails.
        // With Shown, stderr is inherited unchanged.
        if (errors == ChildErrors::Dropped && !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        // A sanitizer build reports a leak at exit as a failure, leaving out what system libraries
        // keep (the suppressions file); a caller's own values come after and win.
        setenv("ASAN_OPTIONS", "detect_leaks=1", 1);
        setenv("LSAN_OPTIONS", "suppressions=" ONETAP_LSAN_SUPPRESSIONS, 1);
        for (const auto& variable : environment)
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(NULL);
        // execv does no PATH search, so program must be a path. If execv returns, it failed, and
        // the child exits with 127.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent closes its copy of the write end. While it stays open, read would never return 0.
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    struct rusage usage = {};
    wait4(child, &status, 0, &usage);
    // A child killed by a signal, or one that did not exit normally, is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // For example, 1 s 500000 µs of user time plus 0 s 250000 µs of system time gives 1.75 CPU
    // seconds.
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (errorFile) {
        std::rewind(errorFile);
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), errorFile)) > 0;)
            result.errors.append(buffer, n);
        std::fclose(errorFile);
    }
    // Trailing line breaks are dropped, then the text after the last remaining one is kept.
    // "a\nb\n\n" gives "b", and empty output gives "".
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    const size_t lineStart = output.rfind('\n');
    result.lastLine = lineStart == std::string::npos ? output : output.substr(lineStart + 1);
    return result;
}

} // namespace onetap_test
