// The vending machine's record text: written with exactly its four keys
// (both upgrade keys always), read back the same, and a malformed text
// refused with a line naming the station.
#include "interactables/vending_save_data.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace tt::test {
namespace {

TEST(VendingSaveDataTest, WrittenAndReadBack) {
    const VendingSaveData record{7, 17, 2, {{0, 1}, {1, 1}}};
    const std::string text = record.Serialize();
    EXPECT_EQ(text, R"({"OwnedMoneyAmount":7,"Capacity":17,"FeeAmount":2,"UpgradeDatas":{"0":1,"1":1}})");
    EXPECT_EQ(VendingSaveData::Format(7, 17, 2, 1, 1), text);
    EXPECT_EQ(VendingSaveData::Parse(text, "m1"), record);
}

TEST(VendingSaveDataTest, MalformedRecordsAreRefusedNamingTheStation) {
    const char* cases[] = {
        "not json",
        "[1,2]",
        R"({"Capacity":10,"FeeAmount":1,"UpgradeDatas":{}})",
        R"({"OwnedMoneyAmount":"3","Capacity":10,"FeeAmount":1,"UpgradeDatas":{}})",
        R"({"OwnedMoneyAmount":1.5,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{}})",
        R"({"OwnedMoneyAmount":1,"Capacity":10,"FeeAmount":1})",
        R"({"OwnedMoneyAmount":1,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"capacity":1}})",
        R"({"OwnedMoneyAmount":1,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"0":true}})",
        R"({"OwnedMoneyAmount":99999999999,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{}})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Log::Clear();
        EXPECT_FALSE(VendingSaveData::Parse(text, "vending_7").has_value());
        EXPECT_EQ(Log::Count(LogLevel::Error), 1);
        EXPECT_TRUE(Log::Contains("vending_7"));
    }
}

}  // namespace
}  // namespace tt::test
