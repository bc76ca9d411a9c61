// A device that refuses to store the game (a browser's storage full): the
// refusal is said on screen, the last good save stays as it was, play goes
// on, and the next write that is accepted stores the game again. On the real
// first floor, with a storage double in place of the device.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/data_service.h"
#include "core/floor_fixture.h"
#include "economy/exchange_service.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "ui/hud_starter.h"
#include "ui/warning_text.h"

namespace tt::test {
namespace {

// Keeps what was set in memory; Flush commits it only while accepting.
class RefusingStore final : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return pending.find(key) != pending.end(); }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
        auto it = pending.find(key);
        return it == pending.end() ? std::string(fallback) : it->second;
    }
    void SetString(std::string_view key, std::string_view value) override {
        pending[std::string(key)] = std::string(value);
    }
    void DeleteKey(std::string_view key) override {
        if (auto it = pending.find(key); it != pending.end()) pending.erase(it);
    }
    bool Flush() override {
        if (refuse) return false;
        committed = pending;
        return true;
    }
    bool refuse = false;
    std::map<std::string, std::string, std::less<>> pending, committed;
};

class SaveRefusedTest : public FloorTest {
protected:
    void TearDown() override {
        KeyValueStore::SetCurrent(&store);
        FloorTest::TearDown();
    }
    RefusingStore device;
};

TEST_F(SaveRefusedTest, ARefusedWriteIsSaidOnScreenAndTheLastGoodSaveStays) {
    StoreSave(
        R"({"Currency":{"Coin":120},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}})");
    ASSERT_NE(Boot(), nullptr);
    KeyValueStore::SetCurrent(&device);
    int written = 0, refused = 0;
    DataService::Written().Subscribe([&written] { ++written; });
    DataService::WriteRefused().Subscribe([&refused] { ++refused; });

    DataService::WriteNow();
    ASSERT_EQ(written, 1);
    const std::string good = device.committed.at("DataSave");

    device.refuse = true;
    ExchangeService::SetValue(CurrencyType::Coin, 345);
    Log::Clear();
    DataService::WriteNow();
    DataService::WriteNow();
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(written, 1) << "a refused write was announced as written";
    EXPECT_TRUE(DataService::LastWriteRefused());
    int lines = 0;
    for (const LogLine& line : Log::Lines())
        if (line.level == LogLevel::Error && line.text.find("could not be written") != std::string_view::npos)
            ++lines;
    EXPECT_EQ(lines, 1) << "one line per refusal streak";
    EXPECT_EQ(device.committed.at("DataSave"), good) << "the last good save was touched";
    WarningText* notice = WarningText::Get(WarningTextType::DefaultWarning);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_EQ(notice->text()->text(), WarningText::ToDisplayText(HudStarter::SAVE_REFUSED_MESSAGE));

    Seconds(2.0f);
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin), 345) << "play goes on";
    device.refuse = false;
    DataService::WriteNow();
    EXPECT_EQ(written, 2);
    EXPECT_FALSE(DataService::LastWriteRefused());
    EXPECT_NE(device.committed.at("DataSave").find(R"("Coin":345)"), std::string::npos);
}

}  // namespace
}  // namespace tt::test
