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
    int itemId;  // the product the station holds
    int saved;   // items in its record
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
        const int expected = std::min(k.saved, capacity);
        EXPECT_EQ(station->ownedItemAmount, expected);
        EXPECT_EQ(station->objectDatas.size(), static_cast<std::size_t>(expected));
        EXPECT_EQ(LinesNaming(k.station), k.saved > capacity ? 1 : 0);
        const std::string* written = DataService::GetData().Interactions->Find(k.station);
        ASSERT_NE(written, nullptr);
        Json back;
        std::string error;
        ASSERT_TRUE(ParseJson(*written, back, error)) << error;
        EXPECT_EQ(back.size(), static_cast<std::size_t>(expected));
    }
}

}  // namespace
}  // namespace tt::test
