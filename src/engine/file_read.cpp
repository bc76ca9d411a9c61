/*
 * Reads a whole file into a string in two ways. Both functions empty the caller's output first,
 * append chunks of up to 16 KB until the end, and empty it again when a read fails, so no partial
 * content is left. One goes through C stdio and answers only true or false; the other works on a
 * POSIX descriptor, checks what it opened before reading, and tells a missing file from a refused
 * one.
 */
#include "engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tt {

bool ReadFile(const std::string& path, std::string& out) {
    out.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return false;
    char chunk[16384];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) out.append(chunk, n);
    // A zero from fread means either end of file or an error; only ferror tells them apart.
    if (std::ferror(f.get())) {
        out.clear();
        return false;
    }
    return true;
}

FileReadResult ReadRegularFile(const std::string& path, std::string& out, std::string& reason,
                               std::int64_t maxBytes) {
    out.clear();
    reason.clear();
    // Non-blocking so that opening a FIFO with no writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return FileReadResult::Missing;
        reason = errno == ELOOP ? "is a link, not a regular file"
                                : std::string("cannot be opened: ") + std::strerror(errno);
        return FileReadResult::Refused;
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Examines the open descriptor rather than the path, so the file checked is the one read even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        reason = std::string("cannot be examined: ") + std::strerror(errno);
        return FileReadResult::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "is not a regular file";
        return FileReadResult::Refused;
    }
    if (st.st_size > maxBytes) {
        // Shifting by 20 turns bytes into whole MB: 67108864 prints as 64.
        reason = "is larger than " + std::to_string(maxBytes >> 20) + " MB (" + std::to_string(st.st_size) +
                 " bytes)";
        return FileReadResult::Refused;
    }
    out.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[16384];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data arrived, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.clear();
            reason = std::string("cannot be read: ") + std::strerror(errno);
            return FileReadResult::Refused;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (static_cast<std::int64_t>(out.size()) + n > maxBytes) {
            out.clear();
            reason = "is larger than " + std::to_string(maxBytes >> 20) + " MB";
            return FileReadResult::Refused;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    return FileReadResult::Read;
}

}  // namespace tt
