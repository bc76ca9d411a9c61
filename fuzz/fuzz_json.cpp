// Fuzz target: ParseJson, the entry every reader shares. Whatever the bytes,
// parsing answers (no crash, no deep recursion), and a document it accepts
// prints and parses back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tt::Json doc;
    std::string error;
    if (!tt::ParseJson(text, doc, error)) {
        if (error.empty() || !doc.is_null()) std::abort();
        return 0;
    }
    const std::string printed = doc.dump(-1, ' ', false, tt::Json::error_handler_t::replace);
    tt::Json again;
    // Invalid UTF-8 in strings is printed replaced, so only clean text must round-trip exactly.
    if (printed.find("\xEF\xBF\xBD") == std::string::npos) {
        if (!tt::ParseJson(printed, again, error) || again != doc) std::abort();
    }
    return 0;
}
