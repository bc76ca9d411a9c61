/*
 * Writes JSON text straight onto the end of a caller's string, without clearing what is already
 * there. AppendJsonValue walks a value recursively and sends strings and object keys through
 * AppendJsonString, so both get the same escaping and UTF-8 repair. The recursion goes one call
 * deeper per nesting level; documents from ParseJson stay within JSON_MAX_DEPTH.
 */
#include "engine/json_append.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace tt {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 could only begin overlong forms, so two-byte leads start at C2. For E2 82 AC, n
    // becomes 3, both later bytes lie in 80..BF, and the result is 3.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;   // no overlong forms
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Must come before the later bytes are read: a text that ends in E2 82 promises three bytes
    // but has two.
    if (i + n > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

// The two-character escape of c, or nothing when it has none.
std::string_view ShortEscape(unsigned char c) {
    constexpr std::pair<unsigned char, std::string_view> ESCAPES[] = {
        {'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
        {'\n', "\\n"}, {'\r', "\\r"},  {'\t', "\\t"}};
    for (const auto& [from, to] : ESCAPES)
        if (from == c) return to;
    return {};
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t n = Utf8Length(text, i)) {
                out.append(text.substr(i, n));
                i += n;
            } else {
                out.append(REPLACEMENT);
                // Moves on by one byte, not by the length the lead byte promised, so valid text
                // after a broken sequence survives: E2 82 41 gives two replacement characters and
                // then "A".
                ++i;
            }
            continue;
        }
        if (const std::string_view escape = ShortEscape(c); !escape.empty())
            out.append(escape);
        else if (c < 0x20)
            fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
        else
            out.push_back(static_cast<char>(c));
        ++i;
    }
    out.push_back('"');
}

void AppendJsonValue(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, field] : value.items()) {
                if (!first) out.push_back(',');
                first = false;
                AppendJsonString(out, key);
                out.push_back(':');
                AppendJsonValue(out, field);
            }
            out.push_back('}');
            return;
        }
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const Json& element : value) {
                if (!first) out.push_back(',');
                first = false;
                AppendJsonValue(out, element);
            }
            out.push_back(']');
            return;
        }
        case Json::value_t::string:
            AppendJsonString(out, value.get_ref<const Json::string_t&>());
            return;
        case Json::value_t::boolean:
            out.append(value.get<bool>() ? "true" : "false");
            return;
        case Json::value_t::number_integer:
            fmt::format_to(std::back_inserter(out), "{}", value.get<std::int64_t>());
            return;
        // Kept apart from the signed case so that values above the int64 maximum print correctly.
        case Json::value_t::number_unsigned:
            fmt::format_to(std::back_inserter(out), "{}", value.get<std::uint64_t>());
            return;
        case Json::value_t::number_float: {
            const double d = value.get<double>();
            // fmt would print nan or inf, which are not JSON.
            if (!std::isfinite(d)) {
                out.append("null");
                return;
            }
            // out may already hold earlier values, so the search for a dot or exponent starts
            // here; otherwise the dot of an earlier 1.5 would keep a 3 from becoming 3.0. A number
            // like 1e+30 has its e and stays as it is.
            const std::size_t start = out.size();
            fmt::format_to(std::back_inserter(out), "{}", d);
            // A whole float stays a float when read back.
            if (out.find_first_of(".eE", start) == std::string::npos) out.append(".0");
            return;
        }
        case Json::value_t::null:
        case Json::value_t::binary:
        case Json::value_t::discarded:
            out.append("null");
            return;
    }
}

}  // namespace tt
