// Saved station stock on the real first floor: a record that holds more than
// the station has room for (edited by hand, or written by a faulty build) is
// clamped to the capacity when it loads, said once with the station id, and
// the clamped stock is what is saved back.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/floor_fixture.h"
#include "core/interactable_save_service.h"
#include "engine/json.h"
#include "engine/log.h"

namespace tt::test {
namespace {

using SavedStockFloorTest = FloorTest;

struct SavedStock {
    const char* station;
    int itemId;              // the product the station holds
    int saved;               // items in its record
    bool limitless = false;  // a till's pile: kept whole
};

std::string Record(const SavedStock& k) {
    std::string out = "[";
    for (int i = 0; i < k.saved; ++i)
        out += fmt::format(R"({}{{"Id":{},"MatColorGroup":1,"MatType":0}})", i ? "," : "", k.itemId);
    return out + "]";
}

int LinesNaming(const std::string& station) {
    const std::string needle = "Station '" + station + "'";
    return static_cast<int>(std::count_if(Log::Lines().begin(), Log::Lines().end(), [&](const LogLine& l) {
        return l.text.find(needle) != std::string::npos;
    }));
}

TEST_F(SavedStockFloorTest, StockAboveCapacityIsClampedOnLoadOnceWithTheStationIdAndSavedBackClamped) {
    const SavedStock cases[] = {
        {"1D_shop_shirtshelf1", 3, 100000},  // a shelf
        {"1D_shop_trousershelf1", 4, 10},    // one above its room
        {"1D_shop_sewing1_raw", 6, 40},      // the sewing machine's roll tray
        {"1D_shop_sewing1_product", 4, 7},   // and its product tray
        {"1D_shop_shirtshelf2", 3, 2},       // within its room: loaded as saved, nothing said
        // Piles built on the limitless container but with a capacity of their own.
        {"1D_shop_makeupdesk1_kits", 10, 40000},
        {"tutorial_money_container", 2, 40},
        {"shop_registerdesk", 2, 4491, true},  // the till keeps every bale
    };
    Json save = Json::parse(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7,8,9]}})");
    for (const SavedStock& k : cases) save["Interactions"][k.station] = Record(k);
    store.SetString("DataSave", save.dump());
    Log::Clear();
    ASSERT_NE(Boot(), nullptr);
    LoseFocus();  // refreshes every record from the stations and writes the game

    for (const SavedStock& k : cases) {
        SCOPED_TRACE(k.station);
        ContainerInteractable* station = Station(k.station);
        ASSERT_NE(station, nullptr);
        const int capacity = station->GetCapacity();
        ASSERT_GT(capacity, 0);
        const int expected = k.limitless ? k.saved : std::min(k.saved, capacity);
        EXPECT_EQ(station->ownedItemAmount, expected);
        // A till's pile lists what it shows and counts the rest.
        EXPECT_EQ(station->objectDatas.size() + static_cast<std::size_t>(station->HeldRest()),
                  static_cast<std::size_t>(expected));
        EXPECT_EQ(LinesNaming(k.station), expected < k.saved ? 1 : 0);
        const std::string* written = DataService::GetData().Interactions->Find(k.station);
        ASSERT_NE(written, nullptr);
        Json back;
        std::string error;
        ASSERT_TRUE(ParseJson(*written, back, error)) << error;
        std::size_t items = 0;
        for (const Json& e : back) items += e.contains("Count") ? e["Count"].get<std::size_t>() : 1;
        EXPECT_EQ(items, static_cast<std::size_t>(expected));
    }
}

// A record that cannot be read (one flipped bit, a look no enumeration has)
// loads the authored stock, says so once with the station id, and is kept
// aside byte for byte in the saved game rather than written over.
TEST_F(SavedStockFloorTest, AnUnreadableRecordIsKeptAsideWithOneLineNamingTheStation) {
    std::string till = Record({"shop_registerdesk", 2, 4491});
    const std::size_t at = till.find("\"Id\":2", 20000);
    till[at + 1] = 'I' ^ 0x01;  // "Id" -> "Hd"
    struct Case {
        const char* station;
        std::string record;
        const char* reason;
    } cases[] = {
        {"shop_registerdesk", till, "is not {Id, MatColorGroup, MatType}"},
        {"1D_shop_shirtshelf1", R"([{"Id":3,"MatColorGroup":99,"MatType":0}])",
         "a look outside the known ones"},
        {"1D_shop_trousershelf1", R"([{"Id":4,"MatColorGroup":1,"MatType":-3}])",
         "a look outside the known ones"},
    };
    Json save = Json::parse(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7,8,9]}})");
    for (const Case& c : cases) save["Interactions"][c.station] = c.record;
    store.SetString("DataSave", save.dump());
    Log::Clear();
    ASSERT_NE(Boot(), nullptr);
    LoseFocus();  // refreshes every record from the stations and writes the game
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        int lines = 0;
        for (const LogLine& l : Log::Lines())
            if (l.text.find(std::string("'") + c.station + "'") != std::string::npos) {
                ++lines;
                EXPECT_NE(l.text.find(c.reason), std::string::npos) << l.text;
                EXPECT_NE(l.text.find(std::string("kept aside as '") + c.station + ".unreadable'"),
                          std::string::npos)
                    << l.text;
            }
        EXPECT_EQ(lines, 1);
        const std::string* aside =
            DataService::GetData().Interactions->Find(std::string(c.station) + ".unreadable");
        ASSERT_NE(aside, nullptr);
        EXPECT_EQ(*aside, c.record) << "kept byte for byte";
        const std::string* fresh = DataService::GetData().Interactions->Find(c.station);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(*fresh, c.record) << "the station writes its own record again";
    }
}

}  // namespace
}  // namespace tt::test
