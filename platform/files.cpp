#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string WriteFileInPlace(const std::string& fileName, std::string_view bytes) {
    std::string tmp = fileName + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return std::strerror(errno);
    std::string reason;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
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
    if (fchmod(fd, 0644) != 0 && reason.empty()) reason = std::strerror(errno);
    if (close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    if (reason.empty() && std::rename(tmp.c_str(), fileName.c_str()) != 0) reason = std::strerror(errno);
    if (!reason.empty()) unlink(tmp.c_str());
    return reason;
}
