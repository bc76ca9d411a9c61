// Json: the engine's one JSON document type and its exception-free parser.
// Every asset, blueprint, scene, saved record and preference file goes
// through these. The document keeps key order (ordered_json) because field
// order is part of several formats (saved records follow Reflect() order).
// The web build runs without exception support, so parsing reports errors as
// text instead of throwing. Any thread-free, any phase; used at load time.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tt {

using Json = nlohmann::ordered_json;

// Parses text into out. On failure out is null and error holds the parser's
// reason with line and column ("parse error at line 3, column 1: ...").
bool ParseJson(std::string_view text, Json& out, std::string& error);

// Keys that start with "//" are comments in authored files and never fields.
inline bool IsJsonCommentKey(std::string_view key) {
    return key.size() >= 2 && key[0] == '/' && key[1] == '/';
}

// "an object", "an array", "a string", "an integer", ... : what a value is, for error lines.
const char* JsonKindName(const Json& value);

}  // namespace tt
