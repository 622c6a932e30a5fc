#include "platform/UrlHandler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "cocos2d.h"

#include "platform/MainThreadQueue.h"

extern char** environ;

const char* const g_desktopUrlHandler = "xdg-open";

namespace {

// Seconds between two looks at a handler still running: short at first (a handler that finds no
// browser ends at once), then at most one a second while a browser it started in the foreground runs.
const double s_firstLook = 0.05;
const double s_slowestLook = 1.0;

/** Reaps the handler from the main thread without waiting; a failed one is logged with its page. */
void reapWhenEnded(pid_t handler, const std::string& program, const std::string& page, double delay) {
    MainThreadQueue::instance().postAfter(delay, [handler, program, page, delay]() {
        int status = 0;
        const pid_t ended = waitpid(handler, &status, WNOHANG);
        if (ended == 0) {
            reapWhenEnded(handler, program, page, std::min(delay * 2, s_slowestLook));
            return;
        }
        if (ended < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            return; // opened (or reaped by someone else: nothing to say)
        if (WIFEXITED(status))
            CCLOG("platform: %s was not opened: the desktop's URL handler %s ended with status %d",
                  page.c_str(), program.c_str(), WEXITSTATUS(status));
        else
            CCLOG("platform: %s was not opened: the desktop's URL handler %s was stopped by signal %d",
                  page.c_str(), program.c_str(), WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    });
}

} // namespace

bool startUrlHandler(const std::string& program, const std::string& page) {
    // The handler reads nothing from the game's input and inherits none of its other files.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
#endif
    std::vector<char> programArgument(program.begin(), program.end());
    programArgument.push_back('\0');
    std::vector<char> pageArgument(page.begin(), page.end());
    pageArgument.push_back('\0');
    char* arguments[] = {programArgument.data(), pageArgument.data(), NULL};
    pid_t handler = 0;
    const int error = posix_spawnp(&handler, program.c_str(), &files, NULL, arguments, environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        CCLOG("platform: %s was not opened: the desktop's URL handler %s could not be started (%s)",
              page.c_str(), program.c_str(), std::strerror(error));
        return false;
    }
    reapWhenEnded(handler, program, page, s_firstLook);
    return true;
}
