/*
 * Reads a file in fixed chunks, so its size need not be known beforehand.
 */
#include "engine/file_read.h"

#include <cstdio>
#include <memory>

namespace tt {

bool ReadFile(const std::string& path, std::string& out) {
    out.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return false;
    char chunk[16384];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) out.append(chunk, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart, and partial data
    // is dropped.
    if (std::ferror(f.get())) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace tt
