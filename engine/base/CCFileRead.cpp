/*
 * Opens a path without blocking, checks on the open descriptor that it is a regular file within
 * the byte bound, and then either hands the descriptor out (ccOpenRegularFile) or reads it whole
 * (ccReadRegularFile, which calls the opener first). The Descriptor guard closes any descriptor it
 * still holds when a function returns, so no early return leaves one open. The listener is told
 * each path before the open is tried.
 */
#include "base/CCFileRead.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NS_CC_BEGIN

namespace {

// Closes the descriptor when the read ends, whichever way.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            close(fd);
    }
};

// Atomic so that setting the listener and reading it on another thread do not race.
std::atomic<CCFileReadListener> s_listener{nullptr};

} // namespace

void ccSetFileReadListener(CCFileReadListener listener) {
    s_listener = listener;
}

CCFileReadStatus ccOpenRegularFile(const std::string& path, size_t maxBytes, int* fd, size_t* size) {
    *fd = -1;
    *size = 0;
    if (const CCFileReadListener listener = s_listener)
        listener(path);
    // O_NONBLOCK keeps a FIFO with no writer from blocking here; fstat then rejects it as not
    // regular.
    Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? CCFileReadStatus::Missing : CCFileReadStatus::Failed;
    struct stat info;
    if (fstat(file.fd, &info) != 0)
        return CCFileReadStatus::Failed;
    if (!S_ISREG(info.st_mode))
        return CCFileReadStatus::NotRegular;
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return CCFileReadStatus::TooLarge;
    *fd = file.fd;
    *size = static_cast<size_t>(info.st_size);
    // Disarms the guard so the descriptor handed to the caller stays open.
    file.fd = -1;
    return CCFileReadStatus::Read;
}

CCFileReadStatus ccReadRegularFile(const std::string& path, size_t maxBytes, std::string& contents) {
    contents.clear();
    size_t size = 0;
    // Owns the descriptor the opener returns, so it is closed on every return below.
    Descriptor file{-1};
    const CCFileReadStatus status = ccOpenRegularFile(path, maxBytes, &file.fd, &size);
    if (status != CCFileReadStatus::Read)
        return status;
    // NOTE: the bound holds while reading too, since the file may grow meanwhile.
    contents.reserve(size);
    char chunk[65536];
    for (;;) {
        // Asks for at most one byte past the bound, which is how growth beyond it is seen: with
        // maxBytes 10 and 10 bytes held, room is 1, and getting that byte gives TooLarge.
        const size_t room = std::min(sizeof(chunk), maxBytes + 1 - contents.size());
        const ssize_t got = read(file.fd, chunk, room);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                break;
            contents.clear();
            return CCFileReadStatus::Failed;
        }
        contents.append(chunk, static_cast<size_t>(got));
        if (contents.size() > maxBytes) {
            contents.clear();
            return CCFileReadStatus::TooLarge;
        }
    }
    return CCFileReadStatus::Read;
}

const char* ccFileReadProblem(CCFileReadStatus status) {
    switch (status) {
    case CCFileReadStatus::Read:
        return "read";
    case CCFileReadStatus::Missing:
        return "missing";
    case CCFileReadStatus::NotRegular:
        return "not a regular file";
    case CCFileReadStatus::TooLarge:
        return "over the size limit";
    case CCFileReadStatus::Failed:
        break;
    }
    return "unreadable";
}

NS_CC_END
