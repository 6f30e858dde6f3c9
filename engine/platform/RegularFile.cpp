/*
 * Opens a path without blocking, checks the type of what was opened, and reads to the end only if
 * it is a regular file. The result carries a status with either the bytes or a reason.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    return "is not a regular file";
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& file) {
    FileRead out;
    // Non-blocking so that opening a FIFO with no writer returns at once; the type check follows.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Missing is the default status, so only this error counts as an absent file; others, such
        // as a denied permission, become Failed.
        if (errno == ENOENT) return out;
        out.status = FileRead::Status::Failed;
        out.problem = std::strerror(errno);
        return out;
    }
    struct stat st {};
    // Asks about the open descriptor and not the path, so the type checked belongs to the very
    // file that is read.
    if (::fstat(fd, &st) != 0) {
        out.status = FileRead::Status::Failed;
        out.problem = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.status = FileRead::Status::NotRegular;
        out.problem = kindOf(st.st_mode);
    } else {
        out.status = FileRead::Status::Read;
        // The size is only a hint to save reallocations; the loop reads until end of file even if
        // the file has grown.
        if (st.st_size > 0) out.text.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                out.text.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n == 0) break;
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) continue;
            out.status = FileRead::Status::Failed;
            out.problem = std::strerror(errno);
            // Drops what was read so far, so a caller never sees part of a file as its text.
            out.text.clear();
            break;
        }
    }
    ::close(fd);
    return out;
}

}  // namespace eng
