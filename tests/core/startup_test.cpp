// The real start-up scene end to end: managers, the saved level, saving on quit.
#include <nlohmann/json.hpp>
#include <string>

#include "core/configuration_service.h"
#include "core/core_fixture.h"
#include "core/level_manager.h"
#include "engine/scene_manager.h"
#include "presentation/haptic_manager.h"

namespace tt::test {
namespace {

// A test that needs a saved game calls StoreSave before Boot, because the floor is already chosen
// by the time Boot returns.
class StartupTest : public CoreTest {
protected:
    void Boot() {
        SceneManager::LoadScene("Startup");
        // Loading "Startup" is only the first step. These frames let it move on to a floor, which
        // is why the tests find ShopFloor or AtelierFloor active afterwards.
        Frames(3);
    }
};

TEST_F(StartupTest, FreshGameLoadsTheFirstFloor) {
    Boot();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "ShopFloor");
    EXPECT_TRUE(LevelManager::Instance()->enabled());
    // The error texts are joined into one string, so a failure prints what was logged and not
    // merely how many lines there were.
    std::string errors;
    for (const LogLine& line : Log::Lines())
        if (line.level == LogLevel::Error) errors.append(line.text).append("\n");
    EXPECT_EQ(errors, "");
    // No frame runs between this call and the check, so whatever the quit does about saving has to
    // happen inside it.
    world.App().DeliverNow(AppEventKind::Quit);
    EXPECT_FALSE(store.HasKey("DataSave")) << "the tutorial has not reached the drop step";
}

TEST_F(StartupTest, ASavedGameComesBackAndIsWrittenBackUnchanged) {
    // ActiveLevel 2 is what leads to AtelierFloor. The tile_4 record is itself a string holding
    // JSON, so it is later compared character by character, spacing and order included.
    const char* saved =
        R"({"Setting":{"MuteAudio":0,"Haptic":1},"Currency":{"Coin":250,"Supply":0,"Cosmetic":0},"State":{"ActiveLevel":2,"Level":2,"RateUsTime":0},)"
        R"("Inventory":{},"Collectable":{"Upgrade":{"1":0}},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[3]},)"
        R"("Interactions":{"tile_4":"{\"Cost\":40,\"BaseCost\":100}"},"Supplies":{},"PlayerLevel":0})";
    StoreSave(saved);
    Boot();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "AtelierFloor");
    EXPECT_TRUE(Log::Contains("Level Loaded Active: 2 max: 2"));
    world.App().DeliverNow(AppEventKind::Quit);
    // Everything comes back as it was; the floor's stations add their own records beside it.
    nlohmann::ordered_json before = nlohmann::ordered_json::parse(saved);
    nlohmann::ordered_json after = nlohmann::ordered_json::parse(store.GetString("DataSave"));
    // Only members of the old save are visited, so new top-level ones do not fail the test. A
    // member that was lost does: operator[] adds it to `after` as null, which differs from the old
    // value.
    for (auto& [key, value] : before.items()) {
        if (key == "Interactions") continue;
        EXPECT_EQ(after[key], value) << key;
    }
    EXPECT_EQ(after["Interactions"]["tile_4"], before["Interactions"]["tile_4"]);
    EXPECT_TRUE(after["Interactions"].contains("2D_atelier_sewing1_raw"));
}

TEST_F(StartupTest, TheStartUpSceneCreatesTheHapticManagerAndAFreshSaveGetsHapticsOn) {
    Boot();
    HapticManager* made = nullptr;
    // The list can hold null entries, hence the test on `go` before its component is asked for.
    for (GameObject* go : world.AllObjects())
        if (HapticManager* h = go ? go->GetComponent<HapticManager>() : nullptr) made = h;
    ASSERT_NE(made, nullptr) << "created with the other persistent services, still there on the floor";
    EXPECT_TRUE(made->isEnabled());
    const std::optional<SettingMap>& settings = DataService::GetData().Setting;
    // Setting is optional, so it must be known to hold a map before the arrow below reads through
    // it.
    ASSERT_TRUE(settings.has_value());
    // Find gives a pointer, so a setting that is absent (null) can be told apart from one that is
    // stored as 0.
    const int* haptic = settings->Find(SettingType::Haptic);
    ASSERT_NE(haptic, nullptr);
    EXPECT_EQ(*haptic, 1);
}

TEST_F(StartupTest, OneOfEachManager) {
    Boot();
    // A second load on top of the one in Boot. The managers are then counted among all objects,
    // because Instance() alone would not reveal a duplicate.
    LevelManager::Instance()->LoadLevel(3);
    Frames(2);
    int managers = 0;
    for (GameObject* go : world.AllObjects())
        if (go && go->GetComponent<LevelManager>()) ++managers;
    EXPECT_EQ(managers, 1) << "the scene's manager survives level loads and no second one is made";
}

// The start refuses a configuration it cannot play, naming the file and field.
TEST_F(StartupTest, ZeroSoundPacingOrAnEmptyWishIsRefusedAtStart) {
    // Each case pairs the expected message with an edit that makes one field wrong. The lambdas
    // capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* field;
        void (*edit)(GameConfigurations&);
    } cases[] = {
        {"$.SoundPerMoney: must be above 0", [](GameConfigurations& c) { c.SoundPerMoney = 0; }},
        {"$.maxProductCount: must be at least 1", [](GameConfigurations& c) { c.maxProductCount = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Undoes the previous case's edit. Without it SoundPerMoney would still be 0 in the second
        // round, and the check that the configuration starts out valid would fail.
        ConfigurationService::ResetForTests();
        std::string reason;
        ASSERT_TRUE(ConfigurationService::Validate(reason)) << reason;
        c.edit(ConfigurationService::Mutable());
        EXPECT_FALSE(ConfigurationService::Validate(reason));
        // Searches for the text instead of comparing the whole reason, so only the file, the field
        // and the rule are pinned.
        EXPECT_NE(reason.find(std::string("Configurations/GameConfigurations.json: ") + c.field),
                  std::string::npos)
            << reason;
    }
    // The configuration is shared by the whole process, so the last edit must not reach the tests
    // that follow.
    ConfigurationService::ResetForTests();
}

}  // namespace
}  // namespace tt::test
