/*
 * Checks how supply stock is filled, requested, saved and loaded again. SupplyManager is used
 * through static calls, so its state is shared: the fixture installs a small authored collection
 * before each test and resets the manager afterwards. Tests of loading first write a record into
 * the saved game, then install the collection again, so that the next read starts from that
 * record. Broken records fall back to the authored numbers as a whole, while readable ones with
 * numbers out of range are clamped.
 */
#include "interactables/supply_manager.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/data_service.h"
#include "deep_json.h"
#include "engine/log.h"

namespace tt::test {
namespace {

class SupplyManagerTest : public CoreTest {
protected:
    SupplyManagerTest() {
        // Every supply type gets the same numbers, and the expected values below follow from them.
        // The cast relies on the types being numbered from 0 without gaps.
        for (int i = 0; i < SupplyManager::TYPE_COUNT; ++i) {
            SupplyItem item;
            item.supplyType = static_cast<SupplyType>(i);
            item.capacity = 20;
            item.initialFreeFills = 3;
            item.initialStock = 4;
            item.costPerStock = 2;
            item.fillAmount = 5;
            collection.supplyItems.push_back(item);
        }
        SupplyManager::UseCollectionForTests(collection);
    }
    // The collection is a member of the fixture, so the manager is reset before that member is
    // destroyed.
    ~SupplyManagerTest() override { SupplyManager::ResetForTests(); }
    SupplyCollection collection;
};

TEST_F(SupplyManagerTest, OnlyTheFirstFillIsFreeHoweverManyFreeFillsAreAuthored) {
    EXPECT_EQ(SupplyManager::GetStock(SupplyType::RedRoll), 4);
    EXPECT_EQ(SupplyManager::GetFillCost(SupplyType::RedRoll), 0);
    EXPECT_TRUE(SupplyManager::FillSupplyStock(SupplyType::RedRoll));
    EXPECT_EQ(SupplyManager::GetStock(SupplyType::RedRoll), 9);
    // The free fill raised the stock from 4 to 4 + 5 = 9. The next one costs 5 units at 2 each,
    // which is 10, although three free fills were authored.
    EXPECT_EQ(SupplyManager::GetFillCost(SupplyType::RedRoll), 10);
    EXPECT_EQ(SupplyManager::GetFillCost(SupplyType::BlueRoll), 0) << "each colour keeps its own free fill";
    const std::string* saved = DataService::GetData().Supplies->Find(SupplyType::RedRoll);
    ASSERT_TRUE(saved);
    // The first fill uses up the whole allowance, so 0 is saved rather than 2. The comparison is
    // on the exact text, including the order of the keys.
    EXPECT_EQ(*saved, R"({"stock":9,"freefills":0})");
}

TEST_F(SupplyManagerTest, FillsClampAtCapacityAndAFullColourRefusesWithoutUsingItsFreeFill) {
    // From 18, a fill of 5 would reach 23 and stops at 20, yet still counts as accepted and ends
    // the free fills. At 20 nothing fits, so the fill is refused and all three remain.
    struct Case {
        int startStock;
        bool accepted;
        int endStock;
        int endFreeFills;
    } cases[] = {{18, true, 20, 0}, {20, false, 20, 3}, {0, true, 5, 0}};
    for (const Case& k : cases) {
        // Each case is a fresh run that finds this record in the saved game.
        (*DataService::GetData().Supplies)[SupplyType::GreenRoll] =
            R"({"stock":)" + std::to_string(k.startStock) + R"(,"freefills":3})";
        SupplyManager::UseCollectionForTests(collection);
        EXPECT_EQ(SupplyManager::FillSupplyStock(SupplyType::GreenRoll), k.accepted) << k.startStock;
        EXPECT_EQ(SupplyManager::GetStock(SupplyType::GreenRoll), k.endStock) << k.startStock;
        EXPECT_EQ(SupplyManager::GetFreeFills(SupplyType::GreenRoll), k.endFreeFills) << k.startStock;
    }
}

TEST_F(SupplyManagerTest, UnusableSavedSuppliesAreLoggedAndStartFromTheAuthoredStock) {
    // A missing field or a number written as text rejects the whole record; the readable half is
    // not kept.
    const std::string cases[] = {
        "not json",
        R"({"stock":5})",
        R"({"stock":"5","freefills":0})",
        // A lenient reader keeps the second "stock".
        R"({"stock":5,"stock":15,"freefills":0})",
        // Would wrap to 4 if narrowed instead of range-checked.
        R"({"stock":4294967300,"freefills":0})",
        R"({"stock":)" + DeepArray(100000) + R"(,"freefills":0})",
    };
    for (const std::string& text : cases) {
        (*DataService::GetData().Supplies)[SupplyType::YellowRoll] = text;
        SupplyManager::UseCollectionForTests(collection);
        // Clearing after the collection is installed means the error must come from the reads
        // below: the record is parsed on first use, not on installation.
        Log::Clear();
        EXPECT_EQ(SupplyManager::GetStock(SupplyType::YellowRoll), 4) << text;
        // The records that carry free fills say 0, so 3 proves the authored values were used. This
        // matters for 4294967300, where a wrapped stock of 4 would equal the authored 4.
        EXPECT_EQ(SupplyManager::GetFreeFills(SupplyType::YellowRoll), 3) << text;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "saved supply 'YellowRoll'")) << text;
    }
}

TEST_F(SupplyManagerTest, SavedSuppliesOutOfRangeAreClampedWithOneLine) {
    struct Case {
        const char* record;
        int stock;
        int freefills;
        bool said;
    } cases[] = {
        {R"({"stock":100000,"freefills":0})", 20, 0, true},
        {R"({"stock":-5,"freefills":1})", 0, 1, true},
        {R"({"stock":6,"freefills":-2})", 6, 0, true},
        {R"({"stock":20,"freefills":3})", 20, 3, false},
    };
    // Each field is clamped on its own, so a stock of 6 survives next to free fills of -2. The
    // limits themselves, as in the last case, count as in range and log nothing.
    for (const Case& k : cases) {
        (*DataService::GetData().Supplies)[SupplyType::RedRoll] = k.record;
        SupplyManager::UseCollectionForTests(collection);
        Log::Clear();
        EXPECT_EQ(SupplyManager::GetStock(SupplyType::RedRoll), k.stock) << k.record;
        EXPECT_EQ(SupplyManager::GetFreeFills(SupplyType::RedRoll), k.freefills) << k.record;
        // Two reads came before this count, so a single warning also shows that the second read
        // does not repeat it.
        EXPECT_EQ(Log::Count(LogLevel::Warning), k.said ? 1 : 0) << k.record;
        EXPECT_EQ(Log::Contains("saved supply 'RedRoll' was out of range"), k.said) << k.record;
    }
}

// The stock goes from 4 to 1 to 0. Asking for 5 is refused outright rather than partly served.
TEST_F(SupplyManagerTest, RequestsTakeOnlyWhatIsThereAndTheLastUnitRaisesZeroedOnce) {
    int zeroed = 0, lastStock = -1, any = 0;
    // The callbacks refer to locals of this test, so they must not run after it returns.
    SupplyManager::SetOnSupplyZeroed(SupplyType::BlueRoll, [&zeroed] { ++zeroed; });
    SupplyManager::SetOnSupplyChanged(SupplyType::BlueRoll, [&lastStock](int s) { lastStock = s; });
    SupplyManager::OnAnySupplyChanged().Subscribe([&any] { ++any; });
    EXPECT_FALSE(SupplyManager::RequestSupply(SupplyType::BlueRoll, 5));
    EXPECT_EQ(SupplyManager::GetStock(SupplyType::BlueRoll), 4);
    EXPECT_EQ(any, 0);
    EXPECT_TRUE(SupplyManager::RequestSupply(SupplyType::BlueRoll, 3));
    EXPECT_TRUE(SupplyManager::RequestSupply(SupplyType::BlueRoll, 1));
    EXPECT_FALSE(SupplyManager::RequestSupply(SupplyType::BlueRoll, 1));
    // The last request finds the stock already at 0 and is refused without raising the event
    // again.
    EXPECT_EQ(zeroed, 1);
    EXPECT_EQ(lastStock, 0);
    // Only the two accepted requests notify; the two refused ones stay silent.
    EXPECT_EQ(any, 2);
}

}  // namespace
}  // namespace tt::test
