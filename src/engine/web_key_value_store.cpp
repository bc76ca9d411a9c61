/*
 * Loads the browser's saved strings into an in-memory map once, at construction, and writes them
 * back as one JSON text in Flush. Reads and edits in between touch only the map, and an edit that
 * changes something sets the dirty flag that Flush checks. The JavaScript bridges turn an
 * exception into 0, so C++ sees a refused or disabled storage as a null pointer or a zero result.
 */
#ifdef __EMSCRIPTEN__
#include "engine/web_key_value_store.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/json.h"
#include "engine/log.h"

// clang-format off
EM_JS(char*, tt_storage_get, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        // Sized by UTF-8 bytes plus the terminator, not by JavaScript length: "é" has length 1 but
        // needs 3 bytes here. The caller owns the buffer and must free it.
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) { return 0; }
});
EM_JS(int, tt_storage_set, (const char* key, const char* value), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; }
    catch (e) { return 0; }
});
EM_JS(int, tt_storage_has, (const char* key), {
    try { return window.localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0; }
    catch (e) { return 0; }
});
// clang-format on

namespace tt {

WebKeyValueStore::WebKeyValueStore() {
    char* raw = tt_storage_get(STORAGE_KEY);
    if (!raw) return;
    std::string text(raw);
    std::free(raw);
    Json doc;
    std::string reason;
    if (ParseJson(text, doc, reason) && !doc.is_object()) reason = "is not an object";
    // An empty reason means the text is usable so far; one non-string value rejects the whole
    // document, so no partial save is loaded.
    if (reason.empty())
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (!it->is_string()) {
                reason = "the value of '" + it.key() + "' is not a string";
                break;
            }
    if (reason.empty()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) values.emplace(it.key(), it->get<std::string>());
        return;
    }
    // Takes the first free number so an earlier copy is not overwritten: with 1 and 2 present, the
    // text goes to 3.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = std::string(STORAGE_KEY) + ".corrupt-" + std::to_string(n);
        if (tt_storage_has(aside.c_str())) continue;
        if (tt_storage_set(aside.c_str(), text.c_str())) {
            Log::Error("save: the stored game {}; kept it as {} and started empty", reason, aside);
            return;
        }
        break;
    }
    Log::Error("save: the stored game {} and could not be kept aside", reason);
}

std::string WebKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? std::string(defaultValue) : it->second;
}

void WebKeyValueStore::SetString(std::string_view key, std::string_view value) {
    auto it = values.find(key);
    if (it == values.end())
        values.emplace(std::string(key), std::string(value));
    else if (it->second != value)
        it->second = value;
    else
        return;
    // Reached only when a value was added or changed; an equal value returns above.
    dirty = true;
}

void WebKeyValueStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    dirty = true;
}

bool WebKeyValueStore::Flush() {
    if (!dirty) return true;
    Json doc = Json::object();
    for (auto& [k, v] : values) doc[k] = v;
    if (!tt_storage_set(STORAGE_KEY, doc.dump().c_str())) {
        // The stored copy is untouched; said once until a write goes through again.
        if (!refused) Log::Error("save: the browser refused to store the game (storage full or disabled)");
        refused = true;
        // dirty stays set, so the next Flush tries again.
        return false;
    }
    refused = false;
    dirty = false;
    return true;
}

}  // namespace tt
#endif
