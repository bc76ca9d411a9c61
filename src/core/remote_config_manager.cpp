/*
 * Holds remote settings as text in one process-wide map and converts them only when they are read.
 * LoadFile or Set fills the map, and the typed getters of RemoteConfigManager fetch a copy through
 * RemoteConfigStore::Get, then parse it strictly. An absent key gives the caller's default
 * silently, while text that does not convert in full gives it with a warning. Since nothing
 * converted is cached, a later Set or LoadFile shows in the next read, and a malformed value warns
 * again on each read.
 */
#include "core/remote_config_manager.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/file_read.h"
#include "engine/json.h"
#include "engine/log.h"

namespace tt {

TT_REGISTER_COMPONENT(RemoteConfigManager)

namespace {
// Built on the first call, so it is ready however early a caller comes. The transparent
// std::less<> lets Get look up a string_view without building a std::string.
std::map<std::string, std::string, std::less<>>& Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

void WarnMalformed(std::string_view key, std::string_view text, const char* type) {
    Log::Warning("remote config \"{}\": \"{}\" is not a valid {}; using the default", key, text, type);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12abc" or "1.5"; a number too large for int fails through r.ec.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Empty pieces are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty piece.
// The pieces are views into s, so its text must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}
}  // namespace

void RemoteConfigStore::LoadFile(const std::string& path) {
    // Cleared before reading, so on every early return below the map stays empty rather than
    // keeping values from an earlier load or Set.
    Values().clear();
    std::string text;
    std::string reason;
    switch (ReadRegularFile(path, text, reason)) {
        case FileReadResult::Missing:
            return;
        case FileReadResult::Refused:
            Log::Error("{} {}; not read, the defaults are used", path, reason);
            return;
        case FileReadResult::Read:
            break;
    }
    Json doc;
    std::string error;
    // Valid JSON of another kind, such as an array, leaves error empty; the log then says "wrong
    // type".
    if (!ParseJson(text, doc, error) || !doc.is_object()) {
        Log::Error("{}: not a JSON object of key -> string ({}); no remote values are used", path,
                   error.empty() ? "wrong type" : error);
        return;
    }
    for (auto& [k, v] : doc.items()) {
        if (IsJsonCommentKey(k)) continue;
        if (!v.is_string()) {
            Log::Warning("{}: $.{}: not a string; ignored", path, k);
            continue;
        }
        Values()[k] = v.get<std::string>();
    }
}

void RemoteConfigStore::Set(std::string key, std::string value) {
    Values()[std::move(key)] = std::move(value);
}
void RemoteConfigStore::Clear() {
    Values().clear();
}

std::optional<std::string> RemoteConfigStore::Get(std::string_view key) {
    auto it = Values().find(key);
    if (it == Values().end()) return std::nullopt;
    return it->second;
}

std::string RemoteConfigManager::GetStringConfig(std::string_view key, std::string_view defaultValue) const {
    auto v = RemoteConfigStore::Get(key);
    return v ? *v : std::string(defaultValue);
}

int RemoteConfigManager::GetIntConfig(std::string_view key, int defaultValue) const {
    auto v = RemoteConfigStore::Get(key);
    if (!v) return defaultValue;
    int out = 0;
    if (ParseInt(*v, out)) return out;
    WarnMalformed(key, *v, "whole number");
    return defaultValue;
}

bool RemoteConfigManager::GetBoolConfig(std::string_view key, bool defaultValue) const {
    auto v = RemoteConfigStore::Get(key);
    if (!v) return defaultValue;
    // Trimmed and lowercased in a copy, so " TRUE " counts as true; "1" or "yes" do not and give
    // the default.
    std::string s(Trim(*v));
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return true;
    if (s == "false") return false;
    WarnMalformed(key, *v, "true/false value");
    return defaultValue;
}

float RemoteConfigManager::GetFloatConfig(std::string_view key, float defaultValue) const {
    auto v = RemoteConfigStore::Get(key);
    if (!v) return defaultValue;
    // strtof: the web's standard library has no float from_chars; the game never changes the C locale.
    std::string s(Trim(*v));
    char* end = nullptr;
    float out = std::strtof(s.c_str(), &end);
    // The whole text must be consumed, so "1.5x" fails; isfinite also turns away "nan", "inf" and
    // overflow such as "1e99".
    if (!s.empty() && end == s.c_str() + s.size() && std::isfinite(out)) return out;
    WarnMalformed(key, *v, "number");
    return defaultValue;
}

std::vector<int> RemoteConfigManager::GetIntArrayConfig(std::string_view key, int defaultValue,
                                                        char separator) const {
    auto v = RemoteConfigStore::Get(key);
    if (!v) return {defaultValue};
    std::vector<int> out;
    for (std::string_view part : Split(*v, separator)) {
        int n = 0;
        if (!ParseInt(part, n)) {
            WarnMalformed(key, *v, "list of whole numbers");
            // One bad piece discards the whole list, including numbers already parsed: "1,x,3"
            // gives just the default as a single element.
            return {defaultValue};
        }
        out.push_back(n);
    }
    return out;
}

std::vector<std::string> RemoteConfigManager::GetStringArrayConfig(std::string_view key,
                                                                   std::string_view defaultValue,
                                                                   char separator) const {
    // The default is split too, so "a,b" as default yields two entries. Pieces are not trimmed:
    // "a, b" gives "a" and " b".
    std::string text = GetStringConfig(key, defaultValue);
    std::vector<std::string> out;
    for (std::string_view part : Split(text, separator)) out.emplace_back(part);
    return out;
}

}  // namespace tt
