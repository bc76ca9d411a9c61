// JSON appended to a kept string reads as the document library writes it:
// the saved game is written this way, so a difference would change saves.
#include "engine/json_append.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/game_data.h"
#include "heap_counter.h"

namespace tt::test {
namespace {

// Compares text appended to a std::string with what the JSON library produces, first for single
// values and then for a whole saved game. Values the library can dump must match it byte for byte,
// while broken UTF-8 and infinity are held to fixed replacements that still parse. The last test
// writes one game twice into the same string and counts heap allocations during the second write.
TEST(JsonAppend, WritesWhatTheLibraryDumps) {
    const Json values[] = {
        Json::parse(R"({"b":1,"a":[true,false,null],"c":{"d":"e"}})"),
        Json::parse(R"({"Id":3,"Price":12.5,"Whole":2.0,"Tiny":1.5e-7,"Huge":1e20,"Neg":-7})"),
        Json(std::numeric_limits<std::int64_t>::min()),
        Json(std::numeric_limits<std::uint64_t>::max()),
        Json("quote \" backslash \\ slash / tab \t line \n cr \r bell \x07 del \x7f"),
        Json("\x01\x1f escaped, \xc3\xa9t\xc3\xa9 and \xe2\x82\xac and \xf0\x9f\x91\x97 kept"),
        Json::array(),
        Json::object(),
        Json(0.1),
        Json(-0.0),
    };
    for (const Json& v : values) {
        std::string out;
        AppendJsonValue(out, v);
        EXPECT_EQ(out, v.dump()) << v.dump();
        // Reading the text back checks that the value survives, not just that both writers agree.
        EXPECT_EQ(Json::parse(out), v);
    }
}

TEST(JsonAppend, BrokenUtf8AndNonFiniteNumbersStillMakeAValidDocument) {
    struct Case {
        std::string_view text;
        std::string_view written;
    };
    // The bytes EF BF BD are U+FFFD, the replacement character. One is written per bad byte here:
    // the cut sequence of two bytes gives two, the surrogate's three give three. The first literal
    // is split because "\xffb" would be read as one longer hex escape.
    const Case cases[] = {
        {"a\xff"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"cut \xe2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xc0\xaf", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate \xed\xa0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, c.written);
        EXPECT_TRUE(Json::accept(out)) << out;
    }
    // JSON has no way to write infinity, so null stands in its place.
    std::string out;
    AppendJsonValue(out, Json(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(out, "null");
}

// The autosave writes the whole game into the same buffer each time: once
// it has its size, a save costs no allocation.
TEST(JsonAppend, ASavedGameWrittenAgainIntoItsBufferAllocatesNothing) {
    GameData d;
    d.Currency->Set(CurrencyType::Coin, 250);
    d.Unlock->Set(InventoryType::ExpendTile, {2, 3, 5, 6});
    d.Interactions->Set("shop_registerdesk_with_a_long_name", R"({"OwnedItemAmount":12})");
    (*d.Inventory)[InventoryType::Upgrade].push_back(Json::parse(R"({"Id":1,"Level":2,"Speed":1.5})"));
    std::string text;
    // This first write grows the buffer to the size of the save; the measured write below reuses
    // that capacity.
    GameDataSerializer::WriteInto(text, d);
    EXPECT_EQ(text, GameDataSerializer::Write(d));
    GameData back;
    std::string error;
    ASSERT_TRUE(GameDataSerializer::Read(text, back, error)) << error;
    EXPECT_EQ(back, d);
    // Placed after the round-trip checks, so those still run where allocations cannot be counted.
    if (!HeapCounter::Available()) GTEST_SKIP() << "the sanitizer owns operator new";
    const std::uint64_t before = HeapCounter::Count();
    GameDataSerializer::WriteInto(text, d);
    EXPECT_EQ(HeapCounter::Count() - before, 0u);
}

}  // namespace
}  // namespace tt::test
