// JsonReader / JsonWriter through Reflect(): what content and saved records rely on.
#include <cmath>
#include <string>
#include <vector>

#include "engine/json_reader.h"
#include "engine/json_text.h"
#include "engine/json_writer.h"
#include "harness.h"

namespace tt::test {
namespace {
// The values have a gap on purpose: Silk is third in the list but has the value 5, so mixing up
// position and value shows, and 2 to 4 are numbers that name no member.
enum class Fabric { Cotton = 0, Linen = 1, Silk = 5 };
}
}  // namespace tt::test
namespace tt {
TT_ENUM_NAMES(test::Fabric, {0, "Cotton"}, {1, "Linen"}, {5, "Silk"});
}

namespace tt::test {
namespace {

// The nested record. Its defaulted equality is what lets whole vectors of it be compared in the
// tests.
struct Stitch {
    int Length = 0;
    std::string Thread;
    void Reflect(Reflector& r) {
        r.Field("Length", Length);
        r.Field("Thread", Thread);
    }
    bool operator==(const Stitch&) const = default;
};

// One record with a field of each kind the tests cover. It has no equality operator because Turn
// needs a tolerance, so the round trip compares field by field. A new field has to be added to
// Reflect, to Filled, and to both the key list and the comparisons of the round-trip test. The
// order in Reflect matters too: it sets the order of written keys and of reported errors.
struct Everything {
    bool Flag = false;
    int Count = 0;
    std::int64_t Big = 0;
    float Ratio = 0;
    double Precise = 0;
    std::string Name;
    Vec2 Size{0, 0};
    Vec3 Offset{0, 0, 0};
    Vec4 Rect{0, 0, 0, 0};
    Quat Turn = math::Identity();
    Color Tint;
    Fabric Kind = Fabric::Cotton;
    Stitch Main;
    std::vector<int> Ids;
    std::vector<Stitch> Stitches;
    std::vector<Fabric> Kinds;
    std::vector<std::string> Tags;
    std::vector<std::vector<int>> Grid;

    void Reflect(Reflector& r) {
        r.Field("Flag", Flag);
        r.Field("Count", Count);
        r.Field("Big", Big);
        r.Field("Ratio", Ratio);
        r.Field("Precise", Precise);
        r.Field("Name", Name);
        r.Field("Size", Size);
        r.Field("Offset", Offset);
        r.Field("Rect", Rect);
        r.Field("Turn", Turn);
        r.Field("Tint", Tint);
        r.Field("Kind", Kind);
        r.Field("Main", Main);
        r.Field("Ids", Ids);
        r.Field("Stitches", Stitches);
        r.Field("Kinds", Kinds);
        r.Field("Tags", Tags);
        r.Field("Grid", Grid);
    }
};

// math::Angle bottoms out near 0.04 degrees in float; compare what the rotations do instead.
bool SameRotation(const Quat& a, const Quat& b) {
    // Where the three axes end up determines a rotation fully. Comparing quaternion components
    // would be wrong, since q and -q turn everything the same way.
    for (const Vec3& v : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)})
        if (glm::length(a * v - b * v) > 1e-4f) return false;
    return true;
}

// Uses EXPECT because ASSERT needs a function that returns void. After a failed parse the caller
// therefore still runs, with whatever doc holds.
Json Parse(std::string_view text) {
    Json doc;
    std::string error;
    EXPECT_TRUE(ParseJson(text, doc, error)) << text << ": " << error;
    return doc;
}

// The values are picked to strain the round trip: Big does not fit in 32 bits, Precise needs a
// full double, Name has quotes to escape, and Tags and Grid contain empty elements that must not
// be dropped.
Everything Filled() {
    Everything e;
    e.Flag = true;
    e.Count = -42;
    e.Big = 9000000000LL;
    e.Ratio = 0.1f;
    e.Precise = 1.0 / 3.0;
    e.Name = "Thread \"&\" Till";
    e.Size = {1.5f, -2};
    e.Offset = {0.25f, 1e-3f, 1000};
    e.Rect = {1, 2, 3, 4};
    e.Turn = math::Euler(10, 20, 30);
    // Each channel is a whole number of 255ths, so the colour has an exact hex form: 255, 128, 0
    // is #FF8000.
    e.Tint = Color(1.0f, 128 / 255.0f, 0.0f, 1.0f);
    e.Kind = Fabric::Silk;
    e.Main = {7, "red"};
    e.Ids = {3, 1, 2};
    e.Stitches = {{1, "a"}, {2, "b"}};
    e.Kinds = {Fabric::Linen, Fabric::Cotton};
    e.Tags = {"x", ""};
    e.Grid = {{1, 2}, {}, {3}};
    return e;
}

TEST(JsonReflection, WriteThenReadRestoresEveryFieldKindInReflectOrder) {
    Everything in = Filled();
    JsonWriter w;
    Json written = w.Write(in);

    // The order is checked on the written document itself; sorted keys would put Big first instead
    // of Flag.
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Flag", "Count", "Big", "Ratio", "Precise", "Name", "Size",
                                              "Offset", "Rect", "Turn", "Tint", "Kind", "Main", "Ids",
                                              "Stitches", "Kinds", "Tags", "Grid"}));

    Everything out;
    // Goes through text instead of reading the tree directly, so number formatting and string
    // escaping are part of the round trip.
    Json reparsed = Parse(written.dump());
    JsonReader r(reparsed);
    ASSERT_TRUE(r.Read(out)) << r.Summary();
    EXPECT_EQ(out.Flag, in.Flag);
    EXPECT_EQ(out.Count, in.Count);
    EXPECT_EQ(out.Big, in.Big);
    // Exact equality is intended for Ratio and Precise: the written digits must restore the same
    // float and double.
    EXPECT_EQ(out.Ratio, in.Ratio);
    EXPECT_EQ(out.Precise, in.Precise);
    EXPECT_EQ(out.Name, in.Name);
    EXPECT_EQ(out.Size, in.Size);
    EXPECT_EQ(out.Offset, in.Offset);
    EXPECT_EQ(out.Rect, in.Rect);
    // Turn is written as Euler angles in degrees, and the conversion there and back rounds, so
    // only the resulting rotation is compared.
    EXPECT_TRUE(SameRotation(out.Turn, in.Turn));
    EXPECT_EQ(out.Tint, in.Tint);
    EXPECT_EQ(out.Kind, in.Kind);
    EXPECT_EQ(out.Main, in.Main);
    EXPECT_EQ(out.Ids, in.Ids);
    EXPECT_EQ(out.Stitches, in.Stitches);
    EXPECT_EQ(out.Kinds, in.Kinds);
    EXPECT_EQ(out.Tags, in.Tags);
    EXPECT_EQ(out.Grid, in.Grid);
}

TEST(JsonReflection, WriterUsesTheAuthoredForms) {
    Everything e = Filled();
    e.Turn = math::Euler(0, 90, 0);
    Json j = JsonWriter().Write(e);
    EXPECT_EQ(j["Kind"].dump(), "\"Silk\"");
    EXPECT_EQ(j["Tint"].dump(), "\"#FF8000\"");
    EXPECT_EQ(j["Turn"].dump(), "[0.0,90.0,0.0]");
    EXPECT_EQ(j["Ratio"].dump(), "0.1") << "floats are written in their shortest exact form";
    EXPECT_EQ(j["Main"].dump(), R"({"Length":7,"Thread":"red"})");

    // 0.3 * 255 is 76.5, which falls between two byte values, so a hex form would change the
    // colour when read back.
    e.Tint = Color(0.3f, 0.2f, 0.1f, 0.5f);
    j = JsonWriter().Write(e);
    EXPECT_TRUE(j["Tint"].is_array()) << "a colour that is not a whole byte per channel keeps its floats";
    // 64 is 0x40, which becomes the last two hex digits. The opaque colour above is written
    // without alpha digits.
    e.Tint = Color::FromHex(0x102030, 64 / 255.0f);
    EXPECT_EQ(JsonWriter().Write(e)["Tint"].dump(), "\"#10203040\"");

    // The option also reaches enums inside lists: Linen and Cotton become 1 and 0.
    j = JsonWriter({.enumsAsNumbers = true}).Write(e);
    EXPECT_EQ(j["Kind"].dump(), "5");
    EXPECT_EQ(j["Kinds"].dump(), "[1,0]");
}

TEST(JsonReflection, EulerAnglesSurviveWritingAndReading) {
    // One rotation can have several angle triples; {0, 180, 0} turns the same way as {180, 0,
    // 180}. The test therefore compares rotations and does not expect the same three angles back.
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-45, 135, 60}, {90, 30, 0}, {-90, 0, 45}, {0, 180, 0}};
    for (const Vec3& deg : cases) {
        Quat q = math::Euler(deg);
        Json j = JsonWriter::EulerJson(q);
        Quat back;
        std::string reason;
        ASSERT_TRUE(JsonReader::ParseEuler(j, back, reason)) << reason;
        EXPECT_TRUE(SameRotation(q, back)) << deg.x << "," << deg.y << "," << deg.z << " -> " << j.dump();
    }
    // For plain angles the text itself is fixed too: rounding noise such as 9.999999 must not
    // reach the written file.
    EXPECT_EQ(JsonWriter::EulerJson(math::Euler(10, 20, 30)).dump(), "[10.0,20.0,30.0]");
}

TEST(JsonReflection, ReaderAcceptsEveryAuthoredSpelling) {
    Everything e;
    // Enums may be names or numbers, even mixed in one list. Three colour numbers imply an alpha
    // of 1, and 4.0 counts as a whole number for an int field.
    Json doc = Parse(R"({
        "//": "comment keys are not fields",
        "Kind": 1, "Kinds": ["Silk", 0], "Tint": [0.5, 0.25, 1], "Count": 4.0,
        "Turn": [0, -90, 0], "Ids": null
    })");
    JsonReader r(doc);
    // Filled beforehand so that a null that empties the list can be told from one that is skipped.
    e.Ids = {9};
    ASSERT_TRUE(r.Read(e)) << r.Summary();
    EXPECT_EQ(e.Kind, Fabric::Linen);
    EXPECT_EQ(e.Kinds, (std::vector<Fabric>{Fabric::Silk, Fabric::Cotton}));
    EXPECT_EQ(e.Tint, Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(e.Count, 4);
    EXPECT_TRUE(SameRotation(e.Turn, math::Euler(0, -90, 0)));
    EXPECT_TRUE(e.Ids.empty()) << "null empties a list";
    EXPECT_EQ(e.Name, "") << "a missing key keeps the default";
    EXPECT_EQ(e.Main.Length, 0);
}

TEST(JsonReflection, ReaderNamesThePathAndReasonOfEachBrokenField) {
    struct Case {
        const char* doc;
        const char* path;
        const char* reason;
    };
    // The large numbers probe different limits. 3000000000 is past the int maximum of 2147483647,
    // while 2000000000 fits an int and fails only on the limit for counts. 18446744073709551516 is
    // 2^64 - 100 and would wrap to -100 if simply narrowed. 9223372036854775808.0 is 2^63, one
    // past the largest int64, and 36893488147419103232 is 2^65, too big for any 64-bit integer.
    // 1e300 fits a double but not a float.
    const Case cases[] = {
        {R"({"Count": "x"})", "$.Count", "expected a number, got a string"},
        {R"({"Count": 1.5})", "$.Count", "expected a whole number"},
        {R"({"Count": 3000000000})", "$.Count", "out of range"},
        {R"({"Count": 18446744073709551516})", "$.Count", "out of range"},
        {R"({"Count": 2000000000})", "$.Count", "above the limit of 10000 for a count"},
        {R"({"Big": 18446744073709551516})", "$.Big", "out of range"},
        {R"({"Big": 9223372036854775808.0})", "$.Big", "out of range"},
        {R"({"Big": 36893488147419103232})", "$.Big", "out of range"},
        {R"({"Ratio": 1e300})", "$.Ratio", "out of range"},
        {R"({"Size": [1, 1e300]})", "$.Size", "element 1: 1e+300 is out of range"},
        {R"({"Flag": 1})", "$.Flag", "expected true or false, got an integer"},
        {R"({"Name": 5})", "$.Name", "expected a string"},
        {R"({"Offset": [1, 2]})", "$.Offset", "expected [x, y, z]"},
        {R"({"Size": [1, "2"]})", "$.Size", "element 1 is a string"},
        {R"({"Tint": "#12345"})", "$.Tint", "expected a colour"},
        {R"({"Tint": "#GG0000"})", "$.Tint", "expected a colour"},
        {R"({"Kind": "Wool"})", "$.Kind", "unknown member 'Wool' (one of Cotton, Linen, Silk)"},
        {R"({"Kind": 3})", "$.Kind", "3 is no member"},
        {R"({"Turn": [0, 90]})", "$.Turn", "Euler angles"},
        {R"({"Main": []})", "$.Main", "expected an object, got an array"},
        {R"({"Ids": {}})", "$.Ids", "expected an array, got an object"},
        {R"({"Stitches": [{"Length": 1}, {"Lenght": 2}]})", "$.Stitches[1].Lenght", "unknown field 'Lenght'"},
        {R"({"Grid": [[1], [2, "x"]]})", "$.Grid[1][1]", "expected a number"},
        {R"({"Extra": 1})", "$.Extra", "unknown field 'Extra'"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so nothing read earlier carries over.
        Everything e;
        Json doc = Parse(c.doc);
        JsonReader r(doc);
        EXPECT_FALSE(r.Read(e)) << c.doc;
        // Exactly one error: a broken field must not set off follow-up errors. ASSERT is needed
        // because the next lines index the first entry.
        ASSERT_EQ(r.Errors().size(), 1u) << c.doc << " -> " << r.Summary();
        EXPECT_EQ(r.Errors()[0].path, c.path) << c.doc;
        // The table holds only the telling part of each reason, hence a substring search.
        EXPECT_NE(r.Errors()[0].reason.find(c.reason), std::string::npos)
            << c.doc << " -> " << r.Errors()[0].reason;
    }
}

TEST(JsonReflection, ReadingGoesOnPastErrorsAndCanAllowUnknownKeys) {
    Everything e;
    // Flag comes after Count in the text but before it in Reflect, so the summary opening with
    // Flag shows that errors follow the field order. The third error is the unknown key Later.
    Json doc = Parse(R"({"Count": "x", "Name": "kept", "Flag": 2, "Later": 1})");
    JsonReader r(doc);
    EXPECT_FALSE(r.Read(e));
    EXPECT_EQ(r.Errors().size(), 3u);
    EXPECT_EQ(e.Name, "kept");
    EXPECT_EQ(r.Summary(), "$.Flag: expected true or false, got an integer (and 2 more)") << "in field order";

    Everything lenient;
    Json lenientDoc = Parse(R"({"Later": 1, "Name": "n"})");
    JsonReader r2(lenientDoc, "$", {.rejectUnknownKeys = false});
    EXPECT_TRUE(r2.Read(lenient));
    EXPECT_EQ(lenient.Name, "n");
}

TEST(JsonReflection, ParseErrorsSayWhereTheTextBreaks) {
    Json doc;
    std::string error;
    EXPECT_FALSE(ParseJson("{\n  \"a\": 1,\n}", doc, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_FALSE(ParseJson(R"({"a": 1, "a": 2})", doc, error));
    EXPECT_EQ(error, "duplicate key 'a'");
    // A second value after a complete document is an error, and the failed parse leaves doc null
    // instead of holding the [1] already read.
    EXPECT_FALSE(ParseJson("[1] 2", doc, error));
    EXPECT_TRUE(doc.is_null());
}

class JsonTextTest : public EngineTest {};

TEST_F(JsonTextTest, RecordsRoundTripAsCompactTextWithEnumsAsNumbers) {
    std::vector<Stitch> list = {{1, "red"}, {2, "blue"}};
    EXPECT_EQ(ToJsonText(list), R"([{"Length":1,"Thread":"red"},{"Length":2,"Thread":"blue"}])");
    Everything e = Filled();
    std::string text = ToJsonText(e);
    // Kind is written as 5 here, where a default JsonWriter gives "Silk"; the reader takes either
    // form.
    EXPECT_NE(text.find(R"("Kind":5)"), std::string::npos);

    Everything back;
    ASSERT_TRUE(FromJsonText(text, back, "record"));
    EXPECT_EQ(back.Kind, Fabric::Silk);
    EXPECT_EQ(back.Stitches, e.Stitches);

    std::vector<Stitch> listBack;
    ASSERT_TRUE(FromJsonText(R"([{"Length":3,"Removed":true}])", listBack, "record"))
        << "saved text may carry fields the record no longer has";
    // Thread is absent from the text and keeps its default, the empty string.
    EXPECT_EQ(listBack, (std::vector<Stitch>{{3, ""}}));
}

TEST_F(JsonTextTest, BrokenTextLeavesTheValueAloneWithOneErrorLine) {
    Stitch s{5, "keep"};
    // The two texts fail at different stages: the first does not parse, the second parses but has
    // a wrong type. The first already holds a good Length of 1, so applying fields before the
    // whole text is known to parse would show up in s.
    EXPECT_FALSE(FromJsonText(R"({"Length": 1, "Thread": )", s, "station Shelf_1"));
    EXPECT_FALSE(FromJsonText(R"({"Length": "long"})", s, "station Shelf_2"));
    EXPECT_EQ(s, (Stitch{5, "keep"}));
    // One line per failed call; the count relies on no earlier errors being in the log.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "station Shelf_1: parse error at line 1"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "station Shelf_2: $.Length: expected a number, got a string"));
}

}  // namespace
}  // namespace tt::test
