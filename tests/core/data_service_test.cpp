/*
 * Changes the live game record, raises app events and looks at the text that DataService leaves
 * under "DataSave" in a memory store. The stored game is read at the first GetData after a reset,
 * so a test that wants a saved game must fill the store before touching the data. Writing depends
 * on a gate: its owner must be alive and its function must answer true.
 */
#include "core/core_fixture.h"
#include "deep_json.h"

namespace tt::test {
namespace {

class DataServiceTest : public CoreTest {
protected:
    // Stands in for the tutorial manager's say on whether writing is allowed.
    void AllowWrites(bool allowed) {
        gateOwner = GameObject::Create("gate");
        // The function reads the field each time it is asked, so a test can open or close the gate
        // later by changing allowWrites, without setting the gate again.
        DataService::SetWriteGate(gateOwner, [this] { return allowWrites; });
        allowWrites = allowed;
    }
    bool allowWrites = false;
    GameObject* gateOwner = nullptr;
};

TEST_F(DataServiceTest, WritesOnFocusLossAndQuitOnlyOnceTheGateAllows) {
    AllowWrites(false);
    DataService::GetData().Currency->Set(CurrencyType::Coin, 5);
    LoseFocus();
    EXPECT_FALSE(store.HasKey("DataSave")) << "before the tutorial step nothing is written";

    allowWrites = true;
    GainFocus();
    EXPECT_FALSE(store.HasKey("DataSave")) << "regaining focus writes nothing";
    LoseFocus();
    ASSERT_TRUE(store.HasKey("DataSave"));
    EXPECT_NE(store.GetString("DataSave").find(R"("Coin":5)"), std::string::npos);

    DataService::GetData().Currency->Set(CurrencyType::Coin, 7);
    // Delivered at once with no frame run, unlike the focus events, so the save has to be finished
    // when this call returns.
    world.App().DeliverNow(AppEventKind::Quit);
    EXPECT_NE(store.GetString("DataSave").find(R"("Coin":7)"), std::string::npos);
}

TEST_F(DataServiceTest, NoGateOwnerMeansNoWrite) {
    AllowWrites(true);
    // allowWrites is still true, so it is the loss of the owner that stops the write.
    Object::Destroy(gateOwner);
    Frames(1);
    LoseFocus();
    EXPECT_FALSE(store.HasKey("DataSave"));
}

TEST_F(DataServiceTest, BeforeWriteRunsFirstSoRecordsAreFresh) {
    AllowWrites(true);
    // The handler changes the record during the save. Its entry can appear in the text only if the
    // record is turned into text after the handlers have run.
    DataService::BeforeWrite().Subscribe([] { DataService::GetData().Interactions->Set("shelf", "[]"); });
    LoseFocus();
    EXPECT_NE(store.GetString("DataSave").find(R"("shelf":"[]")"), std::string::npos);
}

TEST_F(DataServiceTest, LoadsTheStoredGame) {
    store.SetString("DataSave", R"({"Currency":{"Coin":42},"Supplies":{}})");
    EXPECT_EQ(*DataService::GetData<CurrencyMap>(DataType::CURRENCY)->value().Find(CurrencyType::Coin), 42);
    EXPECT_TRUE(DataService::IsReady());
}

TEST_F(DataServiceTest, UnreadableSaveIsKeptAsideAndAFreshGameStarts) {
    // Covers text that is cut short, not JSON, of the wrong type or not an object. The large
    // number is 2^64 - 100, which would become -100 coins if it were allowed to wrap around.
    const std::string broken[] = {
        "{\"Currency\":{\"Coin\":2",
        "garbage",
        R"({"Currency":{"Coin":"x"}})",
        "[]",
        R"({"Currency":{"Coin":18446744073709551516}})",
        R"({"Inventory":{"Staff":[{"Id":1,"Look":)" + DeepArray(100000) + R"(,"Rank":2}]},"Currency":{}})"};
    for (const std::string& text : broken) {
        // The reset makes the next GetData load again, and the cleared log makes the count of one
        // error belong to this text alone.
        DataService::ResetForTests();
        Log::Clear();
        store.SetString("DataSave", text);
        GameData& d = DataService::GetData();
        EXPECT_EQ(d, GameData{}) << text;
        // The player's text must be kept unchanged under the second key, because the fresh game
        // will later be saved over the first.
        EXPECT_EQ(store.GetString("DataSave.unreadable"), text);
        EXPECT_EQ(Log::Count(LogLevel::Error), 1) << text;
        EXPECT_TRUE(Log::Contains("DataSave.unreadable"));
    }
}

TEST_F(DataServiceTest, DictionaryAccessByType) {
    EXPECT_EQ(DataService::GetData<CurrencyMap>(DataType::TUTORIAL), nullptr);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "The DataName: TUTORIAL does not exist in your data list in GetData"));
    // 12 has no name in the enumeration, so the message shows the number where the one above shows
    // TUTORIAL.
    DataService::SetData<CurrencyMap>(static_cast<DataType>(12), CurrencyMap{});
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "The DataName: 12 does not exist in your data list in SetData"));

    // A map of the wrong type reads as none; putting one there leaves no map.
    EXPECT_EQ(DataService::GetData<StateMap>(DataType::CURRENCY), nullptr);
    DataService::SetData<StateMap>(DataType::CURRENCY, StateMap{});
    EXPECT_FALSE(DataService::GetData().Currency.has_value());

    // Changing the returned map changes the record.
    auto* state = DataService::GetData<StateMap>(DataType::STATE);
    (*state)->Set(StateType::Level, 3);
    EXPECT_EQ(*DataService::GetData().State->Find(StateType::Level), 3);
}

}  // namespace
}  // namespace tt::test
