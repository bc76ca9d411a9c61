// DeepJson: hostile JSON text for the readers' nesting cap. A value nested far
// past any real file, followed by another key: the shape that used to
// overflow the stack when the ordered document copied the deep value.
#pragma once
#include <string>

namespace tt::test {

// "[[[ ... 0 ... ]]]" with depth brackets.
inline std::string DeepArray(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "0" +
           std::string(static_cast<std::size_t>(depth), ']');
}

// {"deep": [[[...]]], "after": 1}: the key after the deep value is what matters.
inline std::string DeepThenKey(const std::string& deepKey = "deep", const std::string& afterKey = "after",
                               int depth = 100000) {
    return "{\"" + deepKey + "\": " + DeepArray(depth) + ", \"" + afterKey + "\": 1}";
}

}  // namespace tt::test
