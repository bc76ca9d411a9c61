// Fuzz target: the save file store. Whatever bytes sit in prefs.json, the
// store opens without crashing: it either reads them as a flat object of
// strings, or sets the file aside and starts empty; a fresh write then
// reads back to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/file_key_value_store.h"
#include "engine/log.h"

namespace {
const std::string& Folder() {
    static const std::string dir = [] {
        std::string d =
            (std::filesystem::temp_directory_path() / ("tt-fuzz-prefs-" + std::to_string(::getpid())))
                .string();
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool muted = (tt::Log::SetMuted(true), true);
    (void)muted;
    tt::Log::Clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove(entry, ec);
    const std::string file = Folder() + "/" + tt::FileKeyValueStore::FILE_NAME;
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::string value;
    {
        tt::FileKeyValueStore store(Folder());
        value = store.GetString("DataSave", "");
        store.SetString("DataSave", value + "x");
        if (!store.Flush()) std::abort();
    }
    tt::FileKeyValueStore again(Folder());
    if (again.GetString("DataSave", "") != value + "x") std::abort();
    return 0;
}
