/*
 * Tests the haptic switch from its stored setting through to the patterns that arrive at the sink.
 * The first fixture works on the manager alone, with the save text and the log as evidence; the
 * second boots the first floor and moves the player between stations. In both, a sink replaces the
 * real output and collects pattern names. The manager reads its setting when it is first obtained,
 * so a saved choice must be stored before that or before the floor boots.
 */
#include "presentation/haptic_manager.h"

#include <string>
#include <vector>

#include "carry/carry_controller.h"
#include "core/floor_fixture.h"
#include "engine/transform.h"
#include "presentation/presentation_fixture.h"

namespace tt::test {
namespace {

class HapticManagerTest : public PresentationTest {
protected:
    // The search text leaves out the first letter so that it matches both "Haptic setting" and
    // "haptic setting". Lines come back in logged order, which the tests compare exactly.
    std::vector<std::string> InfoLines() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::Lines())
            if (l.level == LogLevel::Info && l.text.find("aptic setting") != std::string::npos)
                out.emplace_back(l.text);
        return out;
    }
};

TEST_F(HapticManagerTest, FirstStartStoresHapticsOnBesideTheSoundSetting) {
    AudioService::Initialize();  // game entry starts the sound first
    HapticManager* haptics = HapticManager::Instance();
    EXPECT_TRUE(haptics->isEnabled());
    // With nothing stored, the manager reports the default, saves it and then loads it, in that
    // order.
    const std::vector<std::string> expected = {
        "Couldn't find any haptic setting. Default haptic setting is \"True\"",
        "Haptic setting saved: True",
        "Haptic setting loaded: True",
    };
    EXPECT_EQ(InfoLines(), expected);

    WriteSave();
    // Matches the text with its key order: MuteAudio comes first because the sound was started
    // first.
    EXPECT_NE(store.GetString("DataSave").find(R"("Setting":{"MuteAudio":0,"Haptic":1})"), std::string::npos)
        << store.GetString("DataSave");
}

TEST_F(HapticManagerTest, StoredChoiceLoadsAndChangesAreSaved) {
    // Stored before the first call to Instance, which loads the choice.
    store.SetString("DataSave", R"({"Setting":{"Haptic":0}})");
    HapticManager* haptics = HapticManager::Instance();
    EXPECT_FALSE(haptics->isEnabled());
    // A single line: with a stored value there is no default message and no save.
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"Haptic setting loaded: False"})
        << "nothing saved on load";

    haptics->SetHapticStatus(true);
    EXPECT_EQ(*Settings().Find(SettingType::Haptic), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Haptic setting saved: True"));
    haptics->SetHapticStatus(false);
    EXPECT_EQ(*Settings().Find(SettingType::Haptic), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Haptic setting saved: False"));
}

TEST_F(HapticManagerTest, PatternsGoToTheSinkByNameOnlyWhileHapticsAreOn) {
    std::vector<std::string> played;
    Haptics::SetSink([&](std::string_view p) { played.emplace_back(p); });
    HapticManager* haptics = HapticManager::Instance();
    haptics->Play(HapticTypes::Success);
    // None must be dropped before the sink, so only two of the three calls arrive.
    haptics->Play(HapticTypes::None);
    haptics->Play(HapticTypes::SoftImpact);
    EXPECT_EQ(played, (std::vector<std::string>{"Success", "SoftImpact"}));

    haptics->SetHapticStatus(false);
    haptics->Play(HapticTypes::Success);
    // The count stays at 2 from before the switch, which shows the Success call was not passed on.
    EXPECT_EQ(played.size(), 2u) << "switched off: nothing plays";
    haptics->SetHapticStatus(true);
    haptics->Play(HapticTypes::Warning);
    EXPECT_EQ(played.back(), "Warning");
}

// The real first floor: the goods stations author a pattern, and the player
// feels it as she takes and stocks tickets, unless she has haptics off.
class HapticFloorTest : public FloorTest {
protected:
    HapticFloorTest() {
        // The sink keeps a pointer to this fixture and writes into its list.
        Haptics::SetSink([this](std::string_view p) { played.emplace_back(p); });
    }
    // Without the reset the sink would still point at the destroyed fixture when the next pattern
    // plays.
    ~HapticFloorTest() override { Haptics::ResetSink(); }

    // Stands at the ticket bin until her hands are full; how many she carries.
    int TakeTickets(GameObject* player) {
        // A missing bin or area gives 0, which fails the callers' check for at least one ticket
        // instead of crashing.
        ContainerInteractable* bin = Station("1D_shop_ticketbin1");
        if (!bin || !bin->interactionArea) return 0;
        player->transform()->SetPosition(bin->interactionArea->Position());
        Seconds(2.0f);
        return player->GetComponent<CarryController>()->GetCountByCarryPointType(CarryPointType::Hands);
    }
    std::vector<std::string> played;
};

TEST_F(HapticFloorTest, TakingFromTheTicketBinPlaysItsPatternThroughTheManager) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    ASSERT_GE(TakeTickets(player), 1);
    ASSERT_FALSE(played.empty());
    // Taking several tickets may play several patterns, but each has to be the one the bin
    // authors.
    for (const std::string& p : played) EXPECT_EQ(p, "LightImpact");
}

TEST_F(HapticFloorTest, WithHapticsSwitchedOffNothingPlays) {
    // Has to be stored before Boot, so that the floor starts with haptics already off.
    StoreSave(R"({"Setting":{"Haptic":0},"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    EXPECT_GE(TakeTickets(player), 1) << "the bin still hands over";
    ContainerInteractable* shelf = Station("1D_shop_shirtshelf1");
    ASSERT_NE(shelf, nullptr);
    // The shelf may already hold stock, so the check below looks for a rise and not for a fixed
    // number.
    const int stocked = shelf->ownedItemAmount;
    player->transform()->SetPosition(shelf->transform()->Position() + Vec3(0.9f, 0, 0));
    Seconds(3.0f);
    EXPECT_GT(shelf->ownedItemAmount, stocked) << "the shelf still takes them";
    // Covers both the taking and the stocking above, since the list has not been cleared since the
    // start.
    EXPECT_TRUE(played.empty());

    HapticManager::Instance()->SetHapticStatus(true);
    // A second visit to the bin with the same running game: the switch must take effect without
    // another boot.
    EXPECT_GE(TakeTickets(player), 1);
    EXPECT_FALSE(played.empty()) << "switched back on during play";
}

}  // namespace
}  // namespace tt::test
