/*
 * Opens the path, then makes its checks and the newline repair on that same descriptor, so the
 * file examined is the one handed back as a stream.
 */
#include "engine/platform/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

std::FILE* openAppendFile(const std::filesystem::path& path, std::string* error) {
    auto fail = [&](int fd, std::string why) -> std::FILE* {
        // The message is already built when this runs, so close cannot disturb the errno it came
        // from.
        if (fd >= 0) ::close(fd);
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Non-blocking only for the open itself, so that a FIFO cannot hold the start.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return fail(-1, std::strerror(errno));
    struct stat st = {};
    if (::fstat(fd, &st) != 0) return fail(fd, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(fd, "it is not a regular file");
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return fail(fd, std::strerror(errno));
    if (st.st_size > 0) {
        char last = '\n';
        // pread leaves the file position alone, and O_APPEND puts the newline at the end.
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n' && ::write(fd, "\n", 1) != 1)
            return fail(fd, std::strerror(errno));
    }
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) return fail(fd, std::strerror(errno));
    // The stream now owns the descriptor, and fclose closes both.
    return file;
}

}  // namespace eng
