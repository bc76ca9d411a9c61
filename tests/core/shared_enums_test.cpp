/*
 * Pins the names and numbers of the game's enumerations, which saves store as text keys or as
 * plain numbers. Two templates do most of the work: one sends each entry of a table through
 * EnumParse and EnumName and back, the other compares the table with a list spelled out by hand.
 * The first finds a table that disagrees with itself; the second finds one that is consistent but
 * has changed. Later tests cover single key texts to accept or refuse, and identifiers put
 * together from several numbers. No test leaves state for another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "core/character_types.h"
#include "core/collectable_types.h"
#include "core/currency_types.h"
#include "core/data_types.h"
#include "core/identifiers.h"
#include "core/pool_type.h"
#include "core/presentation_types.h"
#include "core/progress_types.h"
#include "core/station_types.h"
#include "core/ui_types.h"

namespace tt::test {
namespace {

// Every table must map each member both ways, by name and by decimal number,
// with no name or number used twice: saved games rely on both.
template <class E>
void ExpectRoundTrips(const char* label) {
    // The same assertions run for many enumerations, so this label is what tells a reader which
    // table a failure belongs to.
    SCOPED_TRACE(label);
    // An enumeration with another underlying type stops the build here, so the casts to int below
    // cannot cut a number short where int has 32 bits.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    // The sets live for one call, so a name may appear in two enumerations, as MuteAudio does in
    // SettingType and StateType. Only a repeat within one table fails.
    std::set<std::string> names;
    std::set<int> values;
    for (const EnumEntry& e : EnumTraits<E>::Entries()) {
        // insert() returns false in `second` when the name is already there, so a duplicate is
        // reported at its second appearance and the loop goes on to show the others.
        EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name;
        EXPECT_TRUE(values.insert(e.value).second) << "duplicate number " << e.value;
        // Both start as number 0, which is a real member in many of the tables, so the value means
        // nothing until EnumParse has returned true.
        E byName{}, byNumber{};
        // ASSERT leaves only this helper, not the test that called it: the remaining entries of
        // this table are skipped, but the next table is still checked.
        ASSERT_TRUE(EnumParse(e.name, byName)) << e.name;
        // The number takes the same route as a saved key, as text: PoolType::Empty goes in as
        // "1001" and has to give the member that "Empty" gave.
        ASSERT_TRUE(EnumParse(std::to_string(e.value), byNumber)) << e.value;
        EXPECT_EQ(static_cast<int>(byName), e.value);
        EXPECT_EQ(byNumber, byName);
        // Compares the characters, not the pointers, so the table and EnumName need not share one
        // string.
        EXPECT_STREQ(EnumName(byName), e.name);
    }
}

// Nothing collects the enumerations by itself: a new one is checked only after a line for it is
// added here.
TEST(SharedEnumsTest, EveryTableRoundTripsNamesAndNumbers) {
    ExpectRoundTrips<DataType>("DataType");
    ExpectRoundTrips<SettingType>("SettingType");
    ExpectRoundTrips<StateType>("StateType");
    ExpectRoundTrips<InventoryType>("InventoryType");
    ExpectRoundTrips<OfflineData>("OfflineData");
    ExpectRoundTrips<CurrencyType>("CurrencyType");
    ExpectRoundTrips<SupplyType>("SupplyType");
    ExpectRoundTrips<ExchangeMethod>("ExchangeMethod");
    ExpectRoundTrips<PoolType>("PoolType");
    ExpectRoundTrips<CharacterType>("CharacterType");
    ExpectRoundTrips<CharacterDataType>("CharacterDataType");
    ExpectRoundTrips<CarryPointType>("CarryPointType");
    ExpectRoundTrips<AnimationType>("AnimationType");
    ExpectRoundTrips<StationType>("StationType");
    ExpectRoundTrips<InteractableType>("InteractableType");
    ExpectRoundTrips<SlotState>("SlotState");
    ExpectRoundTrips<CollectableObjectType>("CollectableObjectType");
    ExpectRoundTrips<CollectableShowType>("CollectableShowType");
    ExpectRoundTrips<TutorialType>("TutorialType");
    ExpectRoundTrips<SmartLookEvent>("SmartLookEvent");
    ExpectRoundTrips<FrenzyType>("FrenzyType");
    ExpectRoundTrips<PopupType>("PopupType");
    ExpectRoundTrips<WarningType>("WarningType");
    ExpectRoundTrips<WarningTextType>("WarningTextType");
    ExpectRoundTrips<AudioType>("AudioType");
    ExpectRoundTrips<CameraType>("CameraType");
    ExpectRoundTrips<MatColorGroup>("MatColorGroup");
    ExpectRoundTrips<MatType>("MatType");
}

// The numbers and names below are the ones existing saved games were written
// with; they are spelled out here on purpose rather than taken from the code's
// own tables, so renumbering or renaming a member breaks this test.
struct Listed {
    const char* name;
    int value;
};

// Compares the whole table with the list first, which shows missing and extra members, and then
// sends each listed pair through the parser, which shows a lookup that disagrees with the table.
template <class E>
void ExpectListed(const char* label, std::initializer_list<Listed> listed) {
    SCOPED_TRACE(label);
    // Maps sort by name, so neither the table nor the list has to be in a set order. A repeated
    // name would fold into one entry with the last number winning, which is why duplicates are
    // left to ExpectRoundTrips.
    std::map<std::string, int> expected, actual;
    for (const Listed& l : listed) expected[l.name] = l.value;
    for (const EnumEntry& e : EnumTraits<E>::Entries()) actual[e.name] = e.value;
    // Adding a member also fails here until it is listed: a third OfflineData entry would give
    // three names against the two expected.
    EXPECT_EQ(actual, expected);
    for (const Listed& l : listed) {
        E byName{}, byNumber{};
        ASSERT_TRUE(EnumParse(l.name, byName)) << l.name;
        EXPECT_EQ(static_cast<int>(byName), l.value) << l.name;
        // The way back from number to name: 701 is parsed from "701" and has to come out as
        // "Money".
        ASSERT_TRUE(EnumParse(std::to_string(l.value), byNumber)) << l.value;
        EXPECT_STREQ(EnumName(byNumber), l.name) << l.value;
    }
}

// Written by number: in unlock lists, container records and inventory items.
TEST(SharedEnumsTest, NumberedEnumerationsKeepTheirListedNumbers) {
    // These are the numbers found in saves under "TutorialStep": a player past the whole tutorial
    // has [0,1,2,3,4] there, so swapping two steps would mark the wrong ones as done.
    ExpectListed<TutorialType>("TutorialType", {{"MoveToPlayTutorial", 0},
                                                {"CollectMoneyStackTutorial", 1},
                                                {"TileUnlockTutorial", 2},
                                                {"CollectSourceTutorial", 3},
                                                {"DropSourceTutorial", 4}});
    ExpectListed<SmartLookEvent>("SmartLookEvent", {{"CosmeticPickup", 0},
                                                    {"CosmeticDrop", 1},
                                                    {"CosmeticMoneyPickup", 2},
                                                    {"T2ShirtSew", 3},
                                                    {"T2ShirtPickup", 4},
                                                    {"T2ShirtDrop", 5},
                                                    {"VendingMachineUpgrade", 6},
                                                    {"VendingMachineMoneyPickup", 7},
                                                    {"ATMMoneyPickup", 8},
                                                    {"FillSupply", 9}});
    ExpectListed<MatColorGroup>("MatColorGroup", {{"UNDEFINED", 0},
                                                  {"RED", 1},
                                                  {"ORANGE", 2},
                                                  {"YELLOW", 3},
                                                  {"GREEN", 4},
                                                  {"BLUE", 5},
                                                  {"PURPLE", 6}});
    ExpectListed<MatType>("MatType", {{"Normal", 0}, {"Paint", 1}, {"Shoe", 2}, {"YarnBall", 3}});
    // The numbers are sparse, so a new member needs one of its own. Left without, it takes its
    // predecessor's plus one: placed right after CashierStaff (79) it would become 80, which
    // Intern already has.
    ExpectListed<PoolType>("PoolType", {{"All", 999},
                                        {"Undefined", 998},
                                        {"SalesWoman", 1},
                                        {"CustomerNormal", 51},
                                        {"CustomerVip", 52},
                                        {"ArcadeReader", 60},
                                        {"ShoppingStaff", 75},
                                        {"TailorStaff", 76},
                                        {"RollStaff", 77},
                                        {"ShoeMakerStaff", 78},
                                        {"CashierStaff", 79},
                                        {"Intern", 80},
                                        {"FoldedShirt", 101},
                                        {"HangedShirt", 102},
                                        {"Trousers", 103},
                                        {"Shoes", 104},
                                        {"Makeup", 105},
                                        {"SupplyBook", 201},
                                        {"SupplyTicket", 202},
                                        {"Money", 701},
                                        {"MoneyUI", 702},
                                        {"TileIcon", 703},
                                        {"TileIconUI", 704},
                                        {"BeaconIcon", 801},
                                        {"UnlockNeedTiles", 802},
                                        {"StaffWarningMessage", 803},
                                        {"EarnText", 804},
                                        {"Empty", 1001},
                                        {"NewTileParticle", 2000},
                                        {"DollarScatterParticle", 2001},
                                        {"SparkleAreaParticle", 2002},
                                        {"SuperStaffParticle", 2003},
                                        {"FrenzyModeParticle", 2004}});
    // The last two digits of every offline-income key.
    ExpectListed<OfflineData>("OfflineData", {{"CashRegister", 1}, {"SupplyStation", 2}});
}

// Written by name as dictionary keys; a key saved as its decimal number reads
// back too, so the numbers are pinned as well.
TEST(SharedEnumsTest, NamedEnumerationsKeepTheirListedNames) {
    ExpectListed<SettingType>("SettingType", {{"Haptic", 0}, {"MuteAudio", 1}});
    ExpectListed<StateType>("StateType",
                            {{"Level", 0}, {"MuteAudio", 1}, {"ActiveLevel", 2}, {"RateUsTime", 3}});
    // None is an ordinary member with a number of its own, not a sign of failure, so the text "3"
    // is a valid key for it.
    ExpectListed<CurrencyType>("CurrencyType", {{"Coin", 0}, {"Cosmetic", 1}, {"Supply", 2}, {"None", 3}});
    ExpectListed<InventoryType>("InventoryType", {{"ExpendTile", 0},
                                                  {"Staff", 1},
                                                  {"Upgrade", 2},
                                                  {"TutorialStep", 3},
                                                  {"SmartlookEvent", 4},
                                                  {"OfflineData", 5}});
    ExpectListed<SupplyType>("SupplyType",
                             {{"RedRoll", 0}, {"BlueRoll", 1}, {"GreenRoll", 2}, {"YellowRoll", 3}});
}

// Keys written into existing saves: a renamed or renumbered member loses data.
TEST(SharedEnumsTest, SavedKeysKeepTheirNamesAndNumbers) {
    // One key text with the number it has to give, so that accepted and refused texts can share
    // one loop.
    struct Case {
        const char* text;
        int expected;  // -1: must be refused
    };
    // A member is found by its exact name or by its decimal number. Case matters, so "coin" is
    // refused, and so is a number that no member has: "4" is one past None.
    const Case currency[] = {{"Coin", 0},  {"0", 0},  {"Supply", 2}, {"3", 3},
                             {"coin", -1}, {"4", -1}, {"", -1}};
    for (const Case& c : currency) {
        SCOPED_TRACE(c.text);
        // Starting from None (3) rather than Coin (0) exposes a parser that returns true without
        // writing its result: the "Coin" case would then give 3 instead of 0.
        CurrencyType v = CurrencyType::None;
        const bool ok = EnumParse(c.text, v);
        // A refusal becomes -1, which no CurrencyType member uses, so one comparison covers both
        // outcomes.
        EXPECT_EQ(ok ? static_cast<int>(v) : -1, c.expected);
    }
    EXPECT_STREQ(EnumName(InventoryType::SmartlookEvent), "SmartlookEvent");
    EXPECT_STREQ(EnumName(StateType::ActiveLevel), "ActiveLevel");
    EXPECT_STREQ(EnumName(SupplyType::YellowRoll), "YellowRoll");
    EXPECT_STREQ(EnumName(DataType::Supplies), "Supplies");
    EXPECT_EQ(static_cast<int>(PoolType::Empty), 1001);
    EXPECT_EQ(static_cast<int>(PoolType::All), 999);
    EXPECT_EQ(static_cast<int>(MatColorGroup::PURPLE), 6);
    // The braces give the value 0, yet the members start at 1. Parsing "0" must therefore look the
    // number up among the members; a plain cast would accept it.
    OfflineData none{};
    EXPECT_FALSE(EnumParse("0", none)) << "offline data has no member 0";
}

// The income key is the first argument times 100 plus the type's number: 3 * 100 + 1 = 301 and 12
// * 100 + 2 = 1202. The type's number has to stay below 100, or keys would collide: 3 with a type
// 101 would give 401, the same as 4 with type 1.
TEST(IdentifiersTest, BuiltIdentifiersFollowTheirFormats) {
    EXPECT_EQ(OfflineIncomeKey(3, OfflineData::CashRegister), 301);
    EXPECT_EQ(OfflineIncomeKey(12, OfflineData::SupplyStation), 1202);
    // The border lies between -1 and 0: 0 is not open by itself, so it cannot stand for "no tile
    // needed".
    EXPECT_TRUE(IsTileOpenWithoutUnlock(-1));
    EXPECT_FALSE(IsTileOpenWithoutUnlock(0));
    // The three numbers are joined by dots in argument order, without padding.
    EXPECT_EQ(InventoryItemUniqueId(12, 1700000000, 4821), "12.1700000000.4821");
}

}  // namespace
}  // namespace tt::test
