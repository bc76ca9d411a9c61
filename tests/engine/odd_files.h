// Odd things a player's folder can hold at the name of a file the game reads
// at start: a link to an endless device, a FIFO nobody writes to, a file far
// larger than any save. Shared by the save-store and remote-config tests.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tt::test {

struct OddFile {
    const char* what;
    const char* reason;  // the part of the logged line that names the cause
};

inline const OddFile ODD_FILES[] = {
    {"link to /dev/zero", "is a link"},
    {"fifo", "is not a regular file"},
    {"huge sparse file", "is larger than"},
};

// Plants the odd file at path; false when this machine cannot make one.
inline bool PlantOddFile(const std::string& path, const OddFile& odd) {
    const std::string what = odd.what;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (what == "link to /dev/zero") {
        std::filesystem::create_symlink("/dev/zero", path, ec);
        return !ec;
    }
    if (what == "fifo") return ::mkfifo(path.c_str(), 0644) == 0;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fclose(f);
        return ::truncate(path.c_str(), (std::int64_t{65} << 20)) == 0;
    }
    return false;
}

}  // namespace tt::test
