/*
 * Writes files so a failure leaves either the old contents or nothing of the new data.
 * ccReplaceFile writes a temporary beside the target and renames it over the target only after
 * every write, the fsync and the close succeed; ccAppendToFile records the length first and
 * truncates back to it when any step fails. Both share writeAll for the byte loop and
 * writeSyncAndClose for the checked write, sync and close, and both report the failing step
 * through fail, which reads errno. The order matters: each error path restores the saved errno
 * before calling fail, so the message names the first failure and not a cleanup call.
 */
#include "base/CCFileWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NS_CC_BEGIN

namespace {

// write may take fewer bytes than asked, so the loop advances past what was written and retries
// the rest; a signal (EINTR) retries the same chunk.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= (size_t)written;
    }
    return true;
}

bool fail(std::string* why, const char* what) {
    if (why)
        *why = std::string(what) + ": " + strerror(errno);
    return false;
}

void syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The folder is everything before the last '/': "saves/data.json" gives "saves", "/data.json"
    // gives "/", and a bare "data.json" gives ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Syncing the folder makes the rename itself durable, not only the file contents.
        fsync(fd);
        close(fd);
    }
}

std::string temporaryPathFor(const std::string& path) {
    // The pid in the name keeps two processes writing the same path from sharing one temporary.
    return path + ".tmp-" + std::to_string((long)getpid());
}

// Writes data to fd, syncs and closes it: NULL when all went well, else the step that failed, with its
// errno in *error. fd is closed either way.
const char* writeSyncAndClose(int fd, const std::string& data, int* error) {
    const char* failed = !writeAll(fd, data.data(), data.size()) ? "cannot write"
                         : fsync(fd) != 0                        ? "cannot sync"
                                                                 : NULL;
    *error = errno;
    // A close failure is reported only when write and fsync succeeded, so the first failure's
    // errno is the one kept.
    if (close(fd) != 0 && !failed) {
        failed = "cannot close";
        *error = errno;
    }
    return failed;
}

} // namespace

bool ccReplaceFile(const std::string& path, const std::string& data, std::string* why) {
    const std::string temporary = temporaryPathFor(path);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(why, "cannot create the temporary file");
    int error = 0;
    const char* failed = writeSyncAndClose(fd, data, &error);
    // The rename runs only after a fully written and synced temporary, so path never holds partial
    // data.
    if (!failed && rename(temporary.c_str(), path.c_str()) != 0) {
        failed = "cannot rename";
        error = errno;
    }
    if (failed) {
        unlink(temporary.c_str());
        // unlink may change errno, so the saved error is put back before fail formats it.
        errno = error;
        return fail(why, failed);
    }
    syncFolderOf(path);
    return true;
}

bool ccAppendToFile(const std::string& path, const std::string& data, std::string* why) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(why, "cannot open");
    struct stat before;
    if (fstat(fd, &before) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return fail(why, "cannot read the length");
    }
    int error = 0;
    const char* failed = writeSyncAndClose(fd, data, &error);
    // NOTE: a write cut short leaves part of data in the file; it goes, so the file ends where it did.
    if (failed && truncate(path.c_str(), before.st_size) != 0)
        failed = "cannot write (nor cut back)";
    if (failed) {
        errno = error;
        return fail(why, failed);
    }
    return true;
}

NS_CC_END
