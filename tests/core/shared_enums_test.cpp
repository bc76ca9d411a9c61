#include <gtest/gtest.h>

#include <cstdint>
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
    SCOPED_TRACE(label);
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    std::set<std::string> names;
    std::set<int> values;
    for (const EnumEntry& e : EnumTraits<E>::Entries()) {
        EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name;
        EXPECT_TRUE(values.insert(e.value).second) << "duplicate number " << e.value;
        E byName{}, byNumber{};
        ASSERT_TRUE(EnumParse(e.name, byName)) << e.name;
        ASSERT_TRUE(EnumParse(std::to_string(e.value), byNumber)) << e.value;
        EXPECT_EQ(static_cast<int>(byName), e.value);
        EXPECT_EQ(byNumber, byName);
        EXPECT_STREQ(EnumName(byName), e.name);
    }
}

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

// Keys written into existing saves: a renamed or renumbered member loses data.
TEST(SharedEnumsTest, SavedKeysKeepTheirNamesAndNumbers) {
    struct Case {
        const char* text;
        int expected;  // -1: must be refused
    };
    const Case currency[] = {{"Coin", 0},  {"0", 0},  {"Supply", 2}, {"3", 3},
                             {"coin", -1}, {"4", -1}, {"", -1}};
    for (const Case& c : currency) {
        SCOPED_TRACE(c.text);
        CurrencyType v = CurrencyType::None;
        const bool ok = EnumParse(c.text, v);
        EXPECT_EQ(ok ? static_cast<int>(v) : -1, c.expected);
    }
    EXPECT_STREQ(EnumName(InventoryType::SmartlookEvent), "SmartlookEvent");
    EXPECT_STREQ(EnumName(StateType::ActiveLevel), "ActiveLevel");
    EXPECT_STREQ(EnumName(SupplyType::YellowRoll), "YellowRoll");
    EXPECT_STREQ(EnumName(DataType::Supplies), "Supplies");
    EXPECT_EQ(static_cast<int>(PoolType::Empty), 1001);
    EXPECT_EQ(static_cast<int>(PoolType::All), 999);
    EXPECT_EQ(static_cast<int>(MatColorGroup::PURPLE), 6);
    OfflineData none{};
    EXPECT_FALSE(EnumParse("0", none)) << "offline data has no member 0";
}

TEST(IdentifiersTest, BuiltIdentifiersFollowTheirFormats) {
    EXPECT_EQ(OfflineIncomeKey(3, OfflineData::CashRegister), 301);
    EXPECT_EQ(OfflineIncomeKey(12, OfflineData::SupplyStation), 1202);
    EXPECT_TRUE(IsTileOpenWithoutUnlock(-1));
    EXPECT_FALSE(IsTileOpenWithoutUnlock(0));
    EXPECT_EQ(InventoryItemUniqueId(12, 1700000000, 4821), "12.1700000000.4821");
}

}  // namespace
}  // namespace tt::test
