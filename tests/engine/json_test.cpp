// ParseJson, the one way text becomes a document: hostile nesting is refused
// before the document is built, with the path and the depth in the error.
#include "engine/json.h"

#include <gtest/gtest.h>

#include "deep_json.h"

namespace tt::test {
namespace {

// Builds objects nested depth levels deep: Objects(2) is {"a":{"a":0}}. It loops instead of
// recursing, so a depth of 100000 costs this helper no stack.
std::string Objects(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "0";
    for (int i = 0; i < depth; ++i) s += "}";
    return s;
}

TEST(JsonDepth, OverDeepValuesAreRefusedWithWhereAndHowDeep) {
    struct Case {
        std::string text;
        const char* pathStart;
        const char* pathEnd;
    };
    // The deep part sits at the root's key, after other elements, and inside a list in an object,
    // so the path must count elements and name keys correctly before the nesting starts.
    const Case cases[] = {
        {DeepThenKey(), "$.deep[0][0][0]...", "[0][0][0][0]"},
        {"[1, \"x\", " + DeepArray(5000) + "]", "$[2][0][0][0]...", "[0]"},
        {"{\"list\": [{}, {\"in\": " + Objects(100000) + "}], \"after\": 2}", "$.list[1].in.a...", ".a.a.a"},
    };
    for (const Case& c : cases) {
        Json doc;
        JsonParseError error;
        EXPECT_FALSE(ParseJson(c.text, doc, error)) << c.text.substr(0, 40);
        EXPECT_TRUE(doc.is_null());
        EXPECT_EQ(error.reason, "nested deeper than " + std::to_string(JSON_MAX_DEPTH) + " levels");
        EXPECT_EQ(error.path.rfind(c.pathStart, 0), 0u) << error.path;
        EXPECT_TRUE(error.path.ends_with(c.pathEnd)) << error.path;
        EXPECT_LT(error.path.size(), 80u) << "a long path is shortened in the middle";
        std::string line;
        // The string overload must report the same failure, joined as path, colon, reason.
        EXPECT_FALSE(ParseJson(c.text, doc, line));
        EXPECT_EQ(line, error.path + ": " + error.reason);
    }
}

TEST(JsonDepth, TheCapItselfStillParses) {
    Json doc;
    std::string error;
    // Arrays and objects are each tried at the cap and one level above it, which pins the limit
    // exactly for both.
    EXPECT_TRUE(ParseJson(DeepArray(JSON_MAX_DEPTH), doc, error)) << error;
    EXPECT_TRUE(ParseJson(Objects(JSON_MAX_DEPTH), doc, error)) << error;
    EXPECT_FALSE(ParseJson(DeepArray(JSON_MAX_DEPTH + 1), doc, error));
    EXPECT_FALSE(ParseJson(Objects(JSON_MAX_DEPTH + 1), doc, error));
}

TEST(JsonDepth, DuplicateKeysNameTheObjectTheyAreIn) {
    Json doc;
    JsonParseError error;
    EXPECT_FALSE(ParseJson(R"({"rows": [{"id": 1}, {"id": 2, "id": 3}]})", doc, error));
    // The path leads to the object holding the repeated key, here the second row, and the key
    // itself is named in the reason.
    EXPECT_EQ(error.path, "$.rows[1]");
    EXPECT_EQ(error.reason, "duplicate key 'id'");
}

}  // namespace
}  // namespace tt::test
