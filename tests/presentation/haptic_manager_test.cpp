#include "presentation/haptic_manager.h"

#include <string>
#include <vector>

#include "presentation/presentation_fixture.h"

namespace tt::test {
namespace {

class HapticManagerTest : public PresentationTest {
protected:
    std::vector<std::string> InfoLines() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::Lines())
            if (l.level == LogLevel::Info && l.text.find("aptic setting") != std::string::npos)
                out.push_back(l.text);
        return out;
    }
};

TEST_F(HapticManagerTest, FirstStartStoresHapticsOnBesideTheSoundSetting) {
    AudioService::Initialize();  // game entry starts the sound first
    HapticManager* haptics = HapticManager::Instance();
    EXPECT_TRUE(haptics->isEnabled());
    const std::vector<std::string> expected = {
        "Couldn't find any haptic setting. Default haptic setting is \"True\"",
        "Haptic setting saved: True",
        "Haptic setting loaded: True",
    };
    EXPECT_EQ(InfoLines(), expected);

    WriteSave();
    EXPECT_NE(store.GetString("DataSave").find(R"("Setting":{"MuteAudio":0,"Haptic":1})"), std::string::npos)
        << store.GetString("DataSave");
}

TEST_F(HapticManagerTest, StoredChoiceLoadsAndChangesAreSaved) {
    store.SetString("DataSave", R"({"Setting":{"Haptic":0}})");
    HapticManager* haptics = HapticManager::Instance();
    EXPECT_FALSE(haptics->isEnabled());
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"Haptic setting loaded: False"})
        << "nothing saved on load";

    haptics->SetHapticStatus(true);
    EXPECT_EQ(*Settings().Find(SettingType::Haptic), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Haptic setting saved: True"));
    haptics->SetHapticStatus(false);
    EXPECT_EQ(*Settings().Find(SettingType::Haptic), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Haptic setting saved: False"));
}

TEST_F(HapticManagerTest, PatternsGoToTheSinkByNameWhateverTheChoice) {
    std::vector<std::string> played;
    Haptics::SetSink([&](std::string_view p) { played.emplace_back(p); });
    HapticManager* haptics = HapticManager::Instance();
    haptics->SetHapticStatus(false);
    haptics->Play(HapticTypes::Success);
    haptics->Play(HapticTypes::None);
    haptics->Play(HapticTypes::SoftImpact);
    EXPECT_EQ(played, (std::vector<std::string>{"Success", "SoftImpact"}));
}

}  // namespace
}  // namespace tt::test
