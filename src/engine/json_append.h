// Appending JSON text to a kept string, for a document written often (the
// saved game) so that each write reuses one buffer instead of building a
// tree. The text is what Json::dump() writes for the same values: compact,
// UTF-8 kept as it is, quotes, backslashes and control characters escaped,
// floats in their shortest form with a ".0" when whole, NaN and infinities
// as null. A byte that is not valid UTF-8 is written as U+FFFD.
#pragma once
#include <string>
#include <string_view>

#include "engine/json.h"

namespace tt {

void AppendJsonString(std::string& out, std::string_view text);
// Any value of a parsed document, objects in their key order.
void AppendJsonValue(std::string& out, const Json& value);

}  // namespace tt
