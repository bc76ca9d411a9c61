// Json: the engine's one JSON document type and its exception-free parser.
// Every asset, blueprint, scene, saved record and preference file goes
// through ParseJson: it is the only way text becomes a Json here, so its
// limits (no duplicate keys, a nesting depth cap) hold for every reader.
// The document keeps key order (ordered_json) because field order is part of
// several formats (saved records follow Reflect() order). The web build runs
// without exception support, so parsing reports errors as text instead of
// throwing. Any thread-free, any phase; used at load time.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tt {

using Json = nlohmann::ordered_json;

// Objects and arrays nest at most this deep. Authored content stays below a
// dozen levels; the cap exists because copying and printing a document
// recurse, so a hostile file nested thousands deep would overflow the stack.
constexpr int JSON_MAX_DEPTH = 64;

struct JsonParseError {
    std::string path = "$";  // where reading stopped ("$" for a syntax error: the reason has line and column)
    std::string reason;      // "parse error at line 3, column 1: ...", "nested deeper than 64 levels"
    // "<reason>" for an error at the root, "<path>: <reason>" otherwise.
    std::string Text() const;
    // Always "<path>: <reason>", the form content errors take.
    std::string WithPath() const { return path + ": " + reason; }
};

// Parses text into out. On failure out is null and error says where and why.
bool ParseJson(std::string_view text, Json& out, JsonParseError& error);
// The same with the error as one line (JsonParseError::Text).
bool ParseJson(std::string_view text, Json& out, std::string& error);

// For small records that report their own shape errors: the parsed document,
// or a discarded value (is_discarded()) when ParseJson refuses the text.
Json ParseJsonOrDiscarded(std::string_view text);

// Keys that start with "//" are comments in authored files and never fields.
inline bool IsJsonCommentKey(std::string_view key) {
    return key.size() >= 2 && key[0] == '/' && key[1] == '/';
}

// "an object", "an array", "a string", "an integer", ... : what a value is, for error lines.
const char* JsonKindName(const Json& value);

}  // namespace tt
