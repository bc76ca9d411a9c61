/*
 * Checks that GameDataSerializer turns the saved record into one exact JSON text and back, and how
 * it treats input that is odd or broken. The first tests compare with a fixture file that
 * ExamplePlayer mirrors value by value, so a change to the format or to the example has to be made
 * in both places. The cached writer is held to the plain Write as its reference. The remaining
 * tests give Read short literal documents and expect one of three outcomes: accepted with unknown
 * keys skipped, accepted with a value mended and a warning logged, or refused with an error text
 * and the record unchanged.
 */
#include "core/game_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace tt::test {
namespace {

// Binary mode keeps the line endings as they are on disk, which a byte-for-byte comparison needs.
// A file that cannot be opened gives an empty string, so the comparison in the caller is what
// fails.
std::string ReadFixture(const char* name) {
    std::ifstream f(std::string(TT_TEST_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The example player: level 1, 250 coins, sound and haptics on, every
// tutorial step done, tile 3 bought, upgrades 1 (level 0) and 2 (level 1),
// one tile part paid.
GameData ExamplePlayer() {
    GameData d;
    d.Setting->Set(SettingType::MuteAudio, 0);
    d.Setting->Set(SettingType::Haptic, 1);
    d.Currency->Set(CurrencyType::Coin, 250);
    d.State->Set(StateType::ActiveLevel, 1);
    d.State->Set(StateType::Level, 1);
    (*d.Collectable)[InventoryType::Upgrade].Set(1, 0);
    (*d.Collectable)[InventoryType::Upgrade].Set(2, 1);
    d.Unlock->Set(InventoryType::TutorialStep, {0, 1, 2, 3, 4});
    d.Unlock->Set(InventoryType::ExpendTile, {3});
    // A station's record is JSON itself but is held as plain text, so writing it into the document
    // means escaping its quotes.
    d.Interactions->Set("expand_tile_4", R"({"Cost":40,"BaseCost":100})");
    return d;
}

// The whole text is compared, so key order, spacing and the form of numbers count as much as the
// values.
TEST(GameDataSerializer, WritesTheExampleDocumentByteForByte) {
    EXPECT_EQ(GameDataSerializer::Write(ExamplePlayer()), ReadFixture("core/example_save.json"));
}

TEST(GameDataSerializer, ReadsItBackToTheSameState) {
    GameData d;
    std::string err;
    ASSERT_TRUE(GameDataSerializer::Read(ReadFixture("core/example_save.json"), d, err)) << err;
    EXPECT_EQ(d, ExamplePlayer());
    // Writing the record just read must give the same text again: a load followed by a save with
    // no change in between leaves the document as it was.
    EXPECT_EQ(GameDataSerializer::Write(d), ReadFixture("core/example_save.json"));
}

// Written through the cache of station records, write after write, the
// document is byte for byte the plain one, and only the records that changed
// since the last write are escaped again.
TEST(GameDataSerializer, CachedStationRecordsGiveTheSameDocumentAndEscapeOnlyWhatChanged) {
    GameData d = ExamplePlayer();
    // Drops the example's own tile record, so that the counts below depend only on the three
    // records set here.
    d.Interactions = InteractionMap{};
    d.Interactions->Set("till", R"([{"Id":2,"MatColorGroup":0,"MatType":0,"Count":40}])");
    d.Interactions->Set("shelf", "[]");
    d.Interactions->Set("atm", R"({"OwnedMoneyAmount":3,"Capacity":30})");
    struct Step {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and reach the record
        // through their argument.
        void (*change)(GameData&);
        std::size_t escaped;
    };
    // The steps build on each other, and each count is relative to the write before it. The first
    // write escapes till, shelf and atm, 3 in all; adding tray later costs 1 because the other
    // three are reused. Once the map has been gone for a write, shelf counts again although its
    // text is the same "[1]" as before.
    const Step steps[] = {
        {"the first write", [](GameData&) {}, 3},
        {"nothing changed", [](GameData&) {}, 0},
        {"one record changed", [](GameData& g) { g.Interactions->Set("shelf", "[1]"); }, 1},
        {"one record more", [](GameData& g) { g.Interactions->Set("tray", "[]"); }, 1},
        {"a record without its quotes",
         [](GameData& g) { g.Interactions->Set("atm", R"({"OwnedMoneyAmount":3,"Capacity":3})"); }, 1},
        {"the map gone", [](GameData& g) { g.Interactions.reset(); }, 0},
        {"the map back, shorter",
         [](GameData& g) {
             g.Interactions = InteractionMap{};
             g.Interactions->Set("shelf", "[1]");
         },
         1},
    };
    // The cache and the output string both outlive the loop. Text left over from a longer earlier
    // document would therefore show up in the comparison with a fresh Write.
    RecordTextCache cache;
    std::string cached;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(d);
        GameDataSerializer::WriteInto(cached, d, cache);
        EXPECT_EQ(cached, GameDataSerializer::Write(d));
        EXPECT_EQ(cache.EscapedLastWrite(), step.escaped);
    }
}

TEST(GameDataSerializer, KeysByNameOrNumberNullMapsAndMissingKeys) {
    GameData d;
    std::string err;
    ASSERT_TRUE(GameDataSerializer::Read(
        R"({"Currency":{"0":30,"Supply":4},"Unlock":null,"State":{"Level":2,"Bogus":9},"PlayerLevel":3})", d,
        err))
        << err;
    // The text names this entry "0", the number of Coin; names and numbers may be mixed within one
    // object.
    EXPECT_EQ(*d.Currency->Find(CurrencyType::Coin), 30);
    EXPECT_EQ(*d.Currency->Find(CurrencyType::Supply), 4);
    EXPECT_FALSE(d.Unlock.has_value()) << "explicit null leaves no map";
    EXPECT_TRUE(d.Supplies.has_value() && d.Supplies->Empty()) << "missing keeps the empty default";
    EXPECT_EQ(d.State->Count(), 1u) << "unknown enumeration key skipped";
    EXPECT_TRUE(Log::Contains("Bogus"));
    EXPECT_EQ(d.PlayerLevel, 3);
    // An absent map is written as null.
    EXPECT_NE(GameDataSerializer::Write(d).find(R"("Unlock":null)"), std::string::npos);
}

TEST(GameDataSerializer, DuplicateKeysAndNegativeBalancesAreMendedWithOneLineEach) {
    // In the first two rows the key that comes first in the text wins, be it the name or the
    // number: 250 stays and 999999 is dropped. A negative balance does not refuse the document
    // either, it is read as 0.
    struct Case {
        const char* text;
        int coins;
        const char* line;
    } cases[] = {
        {R"({"Currency":{"Coin":250,"0":999999}})", 250, "'0' names Coin again"},
        {R"({"Currency":{"0":250,"Coin":999999}})", 250, "'Coin' names Coin again"},
        {R"({"Currency":{"Coin":-2147483549}})", 0, "Currency.Coin is negative (-2147483549); read as 0"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one warning belongs to this document alone.
        Log::Clear();
        GameData d;
        std::string err;
        ASSERT_TRUE(GameDataSerializer::Read(c.text, d, err)) << c.text << ": " << err;
        EXPECT_EQ(*d.Currency->Find(CurrencyType::Coin), c.coins) << c.text;
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1) << c.text;
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.line)) << c.text;
    }
}

// 100,000 copies of one hired id once spawned 100,000 workers.
TEST(GameDataSerializer, DuplicateIdsInSavedListsAreDroppedWithOneLinePerList) {
    Log::Clear();
    GameData d;
    std::string err;
    ASSERT_TRUE(GameDataSerializer::Read(
        R"({"Unlock":{"Staff":[1,1,2,1,2],"ExpendTile":[3,3],"TutorialStep":[0,1]}})", d, err))
        << err;
    EXPECT_EQ(*d.Unlock->Find(InventoryType::Staff), (std::vector<int>{1, 2}))
        << "first places kept, in order";
    EXPECT_EQ(*d.Unlock->Find(InventoryType::ExpendTile), (std::vector<int>{3}));
    EXPECT_EQ(*d.Unlock->Find(InventoryType::TutorialStep), (std::vector<int>{0, 1}));
    // Warnings are counted per list, not per dropped id. Staff [1,1,2,1,2] loses its second,
    // fourth and fifth entries, which makes 3 repeats in one line; ExpendTile [3,3] loses 1 in
    // another; TutorialStep has no repeats and adds no line.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Unlock.Staff holds 3 repeated ids"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Unlock.ExpendTile holds 1 repeated id"));
}

TEST(GameDataSerializer, RejectsBrokenDocuments) {
    Log::SetMuted(true);
    // Covers text that is cut short, a top level that is not an object, values of the wrong type
    // and whole numbers out of range. The large numbers are chosen to catch wrapping:
    // 18446744073709551516 is 2^64 - 100 and would become -100 in 64 bits, 36893488147419103232 is
    // 2^65 and would become 0, and -9223372036854775809 is one below the smallest 64-bit value.
    const char* broken[] = {
        "",
        "{",
        R"({"Currency":{"Coin":250})",
        "[1,2,3]",
        "null",
        R"({"Currency":{"Coin":"lots"}})",
        R"({"Currency":{"Coin":1.5}})",
        R"({"Currency":{"Coin":99999999999}})",
        R"({"Currency":{"Coin":18446744073709551516}})",
        R"({"Currency":{"Coin":36893488147419103232}})",
        R"({"Collectable":{"OfflineData":{"1":-9223372036854775809}}})",
        R"({"Currency":[1]})",
        R"({"Unlock":{"ExpendTile":[1,"x"]}})",
        R"({"Unlock":{"ExpendTile":3}})",
        R"({"Collectable":{"Upgrade":{"one":1}}})",
        R"({"Collectable":{"Upgrade":[1]}})",
        R"({"Interactions":{"tile":{"Cost":1}}})",
        R"({"Supplies":{"RedRoll":5}})",
        R"({"Inventory":{"Staff":[3]}})",
        R"({"PlayerLevel":"3"})",
    };
    for (const char* text : broken) {
        GameData d;
        std::string err;
        EXPECT_FALSE(GameDataSerializer::Read(text, d, err)) << text;
        EXPECT_FALSE(err.empty()) << text;
        EXPECT_EQ(d, GameData{}) << "a failed read leaves the record untouched: " << text;
    }
    // Muting is a static switch of Log, so it is turned back here and not left on for the tests
    // that follow.
    Log::SetMuted(false);
}

}  // namespace
}  // namespace tt::test
