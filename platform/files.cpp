/*
 * Writes files through a temporary sibling and a rename, and reads regular files whole with POSIX
 * calls. Neither throws: the writer returns the system's error text, and the reader returns false
 * with the bytes emptied.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string WriteFileInPlace(const std::string& fileName, std::string_view bytes) {
    // mkstemp rewrites the X's in this buffer into a unique name and creates the file there, so
    // tmp then names the real temporary. Beside the target it lies on the same file system, which
    // lets rename replace the target in one step.
    std::string tmp = fileName + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return std::strerror(errno);
    std::string reason;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    // Stops at the first error; a write cut short by a signal is retried, and a partial write goes
    // on from where it stopped.
    while (left > 0 && reason.empty()) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno != EINTR) reason = std::strerror(errno);
        } else if (n == 0) {
            reason = std::strerror(ENOSPC);  // no progress: the device takes nothing more
        } else {
            p += n;
            left -= std::size_t(n);
        }
    }
    // mkstemp creates the file for its owner only, so the mode is widened; close still runs after
    // a failure, but only the first reason is kept.
    if (fchmod(fd, 0644) != 0 && reason.empty()) reason = std::strerror(errno);
    if (close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    if (reason.empty() && std::rename(tmp.c_str(), fileName.c_str()) != 0) reason = std::strerror(errno);
    if (!reason.empty()) unlink(tmp.c_str());
    return reason;
}

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
    bytes.clear();
    // Not blocking: a named pipe must not hold the reader up before it is
    // found to be no regular file.
    const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Reads at most the size fstat found: a file that grows meanwhile is cut at that size, and one
    // that shrinks keeps what was read.
    if (ok) bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (ok && got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) ok = errno == EINTR;
        else if (n == 0) break;  // the file was cut short meanwhile
        else got += static_cast<std::size_t>(n);
    }
    close(fd);
    bytes.resize(ok ? got : 0);
    return ok;
}
