// JSON text of a plain record: what game code stores in strings (station
// records inside the saved game, remote values). Writing follows the saved
// game's rules by default: keys in Reflect() order, enums as numbers, no
// indentation. Reading tolerates unknown keys (old saves outlive fields) and
// leaves the value untouched when the text is broken. Load and save time only.
#pragma once
#include <string>
#include <string_view>

#include "engine/json_reader.h"
#include "engine/json_writer.h"
#include "engine/log.h"

namespace tt {

template <class T>
std::string ToJsonText(T& value, JsonWriteOptions options = {.enumsAsNumbers = true}) {
    JsonWriter w(options);
    return w.Write(value).dump();
}
template <class T>
std::string ToJsonText(const T& value, JsonWriteOptions options = {.enumsAsNumbers = true}) {
    T copy = value;
    return ToJsonText(copy, options);
}

// False (with one error line naming what and the reason) when the text does
// not parse or a field has the wrong type; value is then unchanged.
template <class T>
bool FromJsonText(std::string_view text, T& value, std::string_view what,
                  JsonReadOptions options = {.rejectUnknownKeys = false, .maxCount = 0}) {
    Json doc;
    std::string error;
    if (!ParseJson(text, doc, error)) {
        Log::Error("{}: {}", what, error);
        return false;
    }
    T copy = value;
    JsonReader r(doc, "$", options);
    if (!r.Read(copy)) {
        Log::Error("{}: {}", what, r.Summary());
        return false;
    }
    value = std::move(copy);
    return true;
}

}  // namespace tt
