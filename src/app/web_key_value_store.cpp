/*
 * Keeps string values in localStorage through small JavaScript functions. The methods copy each
 * string_view into a std::string first, because UTF8ToString reads up to a terminating zero that a
 * view need not have.
 */
#ifdef __EMSCRIPTEN__
#include "app/web_key_value_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// localStorage may be missing or refuse writes (private mode, quota): every
// call guards itself and reports failure instead of throwing into the game.
EM_JS(int, tt_ls_has, (const char* key), {
    try { return localStorage.getItem("threadtill:" + UTF8ToString(key)) !== null ? 1 : 0; } catch (e) { return 0; }
});
// Returns a malloc'd copy that the caller must free, or 0 when the key is absent or unreadable.
// lengthBytesUTF8 leaves out the terminator, hence the + 1.
EM_JS(char*, tt_ls_get, (const char* key), {
    var v = null;
    try { v = localStorage.getItem("threadtill:" + UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(int, tt_ls_set, (const char* key, const char* value), {
    try { localStorage.setItem("threadtill:" + UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});
EM_JS(void, tt_ls_del, (const char* key), {
    try { localStorage.removeItem("threadtill:" + UTF8ToString(key)); } catch (e) {}
});

namespace tt::app {

bool WebKeyValueStore::HasKey(std::string_view key) const { return tt_ls_has(std::string(key).c_str()) != 0; }

std::string WebKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    char* v = tt_ls_get(std::string(key).c_str());
    // A stored empty string still comes back as a non-null pointer, so it does not turn into the
    // default.
    if (!v) return std::string(defaultValue);
    std::string out(v);
    std::free(v);
    return out;
}

void WebKeyValueStore::SetString(std::string_view key, std::string_view value) {
    // Holds the outcome of the latest write, which Flush returns.
    available = tt_ls_set(std::string(key).c_str(), std::string(value).c_str()) != 0;
}

void WebKeyValueStore::DeleteKey(std::string_view key) { tt_ls_del(std::string(key).c_str()); }

}  // namespace tt::app
#endif
