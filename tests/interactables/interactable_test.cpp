/*
 * Takes stations through load, start and end with a fake interactor and checks the order of the
 * calls. Station and interactor can write to the same journal, so one comparison covers both sides
 * as well as the number of calls. Simulated time decides whether a fill bar has finished, been
 * cancelled or never been needed. The remaining tests cover registration and locking, the beacon
 * icon, the tutorial highlight, haptics and data loaded by path. Fields that a station reads while
 * initialising are set while its object is inactive, and activating it comes last.
 */
#include "interactables/interactable.h"

#include "core/core_fixture.h"
#include "engine/haptics.h"
#include "engine/ui/image.h"
#include "interactables/fillbar_object.h"
#include "interaction_doubles.h"
#include "presentation/haptic_manager.h"

namespace tt::test {
namespace {

// Owns the data and the journal that the stations point to, so both outlive the test body.
class InteractableTest : public CoreTest {
protected:
    InteractableTest() {
        data.InteractionRange = 1.5f;
        data.Icon = "ticket";
    }
    // The sink is static and would carry over into the next test, so it is put back even when a
    // test fails early.
    ~InteractableTest() override { Haptics::ResetSink(); }
    InteractionData data;
    std::vector<std::string> journal;
};

TEST_F(InteractableTest, StationWithFillBarLoadsThenStartsAfterTransportTimeThenEnds) {
    TestStation* desk = MakeStation("Desk", &data, Vec3(0.0f), &journal);
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, true);
    player->journal = &journal;
    // The fill lasts this long: after 0.6 s only the load is recorded, and after 1.0 s the whole
    // sequence is.
    player->transportTimeSeconds = 0.8f;

    player->Interact(desk);
    EXPECT_EQ(journal, std::vector<std::string>{"load Desk"});
    EXPECT_TRUE(desk->IsLoadedFor(player));
    Seconds(0.6f);
    EXPECT_EQ(journal.size(), 1u);
    Seconds(0.4f);
    // The station notes its end before the base class tells the interactor, hence the order of the
    // last two entries.
    const std::vector<std::string> expected{"load Desk", "start Desk", "end:done Desk",
                                            "interactor-end Desk"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(desk->IsLoadedFor(player));
    ASSERT_EQ(player->ended.size(), 1u);
    EXPECT_EQ(player->ended[0], desk);
}

TEST_F(InteractableTest, StationWithoutFillBarStartsAtOnce) {
    TestStation* shelf = MakeStation("Shelf", &data, Vec3(0.0f), &journal);
    // The player does have a bar, so it is the station's answer alone that makes the interactor
    // start directly, with no time stepped.
    shelf->fillBar = false;
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, true);
    player->journal = &journal;
    player->Interact(shelf);
    const std::vector<std::string> expected{"load Shelf", "start Shelf", "end:done Shelf",
                                            "interactor-end Shelf"};
    EXPECT_EQ(journal, expected);
}

TEST_F(InteractableTest, RefusedLoadLeavesNothingLoaded) {
    TestStation* desk = MakeStation("Desk", &data, Vec3(0.0f), &journal);
    // The double notes the call before refusing it, so "load Desk" still appears, but the
    // interactor returns without showing a bar.
    desk->loadAccepts = false;
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, true);
    player->Interact(desk);
    Seconds(2.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"load Desk"});
    EXPECT_TRUE(desk->InteractorsDictionary.empty());
}

TEST_F(InteractableTest, LeavingDuringTheFillBarCancelsAndNothingStarts) {
    TestStation* desk = MakeStation("Desk", &data, Vec3(0.0f), &journal);
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, true);
    player->journal = &journal;
    auto* bar = player->GetComponent<FillBarController>();
    player->Interact(desk);
    Seconds(0.2f);
    // Leaves 0.2 s into the default 0.5 s fill. The two seconds waited afterwards would reveal a
    // start that was still pending.
    player->Leave(desk);
    EXPECT_FALSE(bar->fillBar()->Bar->activeSelf());
    Seconds(2.0f);
    const std::vector<std::string> expected{"load Desk", "end:cancelled Desk", "interactor-end Desk"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(desk->IsLoadedFor(player));
}

TEST_F(InteractableTest, LoadingAgainReplacesTheEntryOfThatInteractor) {
    TestStation* desk = MakeStation("Desk", &data);
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, false);
    FakeInteractor* agent = MakeInteractor("Agent", CharacterType::ShoppingStaff, false);
    desk->FinalLoadInteraction(player);
    // Used as a marker on the first entry: a fresh entry has it false, so finding it false later
    // proves replacement and not reuse.
    desk->FindInteractorVariables(player)->isManifacturing = true;
    desk->FinalLoadInteraction(agent);
    desk->FinalLoadInteraction(player);
    // Three loads by two interactors leave two entries, one for each interactor.
    ASSERT_EQ(desk->InteractorsDictionary.size(), 2u);
    EXPECT_FALSE(desk->FindInteractorVariables(player)->isManifacturing);
}

TEST_F(InteractableTest, DestroyedStationUnregistersAndEndsEveryLoadedInteraction) {
    TestStation* desk = MakeStation("Desk", &data, Vec3(0.0f), &journal);
    TestStation* other = MakeStation("Other", &data);
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, true);
    FakeInteractor* agent = MakeInteractor("Agent", CharacterType::ShoppingStaff, true);
    player->Interact(desk);
    agent->Interact(desk);
    // Drops the two load entries so that only what the destruction causes is compared.
    journal.clear();

    Object::Destroy(desk->gameObject());
    // Lets a frame pass so that the destruction has been carried out before the registry is read.
    Frames(1);
    const auto& registry = InteractionManager::Instance()->GetAllInteractables();
    EXPECT_EQ(registry, std::vector<Interactable*>{other});
    // One cancelled end for each interactor. Neither interactor has a journal here, so their side
    // is checked through their ended lists.
    const std::vector<std::string> expected{"end:cancelled Desk", "end:cancelled Desk"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(player->ended.size(), 1u);
    EXPECT_EQ(agent->ended.size(), 1u);
    // The fill bars were hidden with the interactions, so nothing starts later.
    Seconds(2.0f);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(InteractableTest, DisabledStationStaysLockedUntilExpended) {
    TestStation* desk = MakeStation("Desk", &data);
    auto* manager = InteractionManager::Instance();
    EXPECT_TRUE(desk->IsAvailable());
    desk->gameObject()->SetActive(false);
    EXPECT_FALSE(desk->IsAvailable());
    desk->gameObject()->SetActive(true);
    // Switching the object back on is not enough; the lock lasts until OnExpend.
    EXPECT_FALSE(desk->IsAvailable());
    EXPECT_EQ(manager->GetAllInteractables().size(), 1u);  // registered once, still registered
    // A locked station stays in the full registry but is left out of the available list.
    EXPECT_TRUE(manager->GetAllAvailableInteractables(InteractableType::Invalid).empty());
    desk->OnExpend();
    EXPECT_TRUE(desk->IsAvailable());
}

TEST_F(InteractableTest, BeaconIconStandsOnTheAreaAndFollowsTheIconAfterExpending) {
    // Has to be set before the station is made, since the icon is created while it initialises.
    data.isUseBeacon = true;
    TestStation* desk = MakeBeaconStation("Desk", &data, Vec3(0.0f), Vec3(2.0f, 0.0f, 1.0f));
    ASSERT_TRUE(desk->IconImage);
    EXPECT_EQ(desk->IconImage->sprite(), "ticket");
    EXPECT_TRUE(desk->IconImage->transform()->IsChildOf(desk->interactionArea.Get()));

    // Changes the shared data in place; the station reads it through its pointer, so no second
    // SetInteractionData call is needed.
    data.Icon = "coin";
    desk->OnExpend();
    // The new icon is not shown at once: it is still the old one after 1.5 s and has changed by
    // 2.2 s.
    Seconds(1.5f);
    EXPECT_EQ(desk->IconImage->sprite(), "ticket");
    Seconds(0.7f);
    EXPECT_EQ(desk->IconImage->sprite(), "coin");
}

TEST_F(InteractableTest, StationWithoutBeaconHasNoIcon) {
    TestStation* desk = MakeStation("Desk", &data);
    // Waits longer than the 2.2 s in which the beacon test sees its icon change, so an icon
    // created late would be caught.
    Seconds(2.5f);
    EXPECT_FALSE(desk->IconImage);
}

TEST_F(InteractableTest, TutorialHighlightIsOffWhenEnabledAndSwitchable) {
    GameObject* go = GameObject::Create("Desk");
    go->SetActive(false);
    GameObject* highlight = GameObject::Create("Highlight", go->transform());
    auto* desk = go->AddComponent<TestStation>();
    desk->SetInteractionData(&data);
    // Assigned before activation and active itself, so finding it off afterwards shows that
    // enabling the station switched it off.
    desk->tutorialBeaconIndicatorEffect = highlight;
    go->SetActive(true);
    EXPECT_FALSE(highlight->activeSelf());
    desk->SetTutorialBeaconIndicatorState(true);
    EXPECT_TRUE(highlight->activeSelf());
}

TEST_F(InteractableTest, HapticAndBeaconEffectAreForThePlayerOnly) {
    std::vector<std::string> played;
    // Records the pattern names in place of the default sink, so calls can be counted exactly.
    Haptics::SetSink([&played](std::string_view p) { played.emplace_back(p); });
    GameObject* go = GameObject::Create("Desk");
    go->SetActive(false);
    GameObject* effect = GameObject::Create("Effect", go->transform());
    effect->SetActive(false);
    auto* desk = go->AddComponent<TestStation>();
    desk->SetInteractionData(&data);
    desk->beaconInteractEffect = effect;
    desk->haptic.Set(HapticTypes::LightImpact);
    go->SetActive(true);
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, false);
    FakeInteractor* customer = MakeInteractor("Customer", CharacterType::Customer, false);

    // The customer goes first, while the list is empty and the effect is off; after the player's
    // calls a wrong reaction could no longer be told apart.
    desk->PlayHaptic(customer);
    desk->PlayBeaconInteractEffect(customer);
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(effect->activeSelf());
    desk->PlayHaptic(player);
    desk->PlayBeaconInteractEffect(player);
    EXPECT_EQ(played, std::vector<std::string>{"LightImpact"});
    EXPECT_TRUE(effect->activeSelf());

    // The station's own switch silences even the player, so the count stays at 1.
    desk->haptic.Enabled = false;
    desk->PlayHaptic(player);
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(InteractableTest, HapticGoesThroughTheManagerWhichHonoursThePlayersChoice) {
    TestStation* desk = MakeStation("Desk", &data);
    desk->haptic.Set(HapticTypes::Success);
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, false);
    desk->PlayHaptic(player);
    EXPECT_TRUE(Log::Contains("haptic: Success")) << "the engine's default sink logs it";

    // Without this the entry from the first call would still be found and the next check would
    // fail.
    Log::Clear();
    HapticManager::Instance()->SetHapticStatus(false);
    desk->PlayHaptic(player);
    EXPECT_FALSE(Log::Contains("haptic: Success"));
}

TEST_F(InteractableTest, DataIsLoadedByResourcePath) {
    GameObject* go = GameObject::Create("Shelf");
    go->SetActive(false);
    auto* shelf = go->AddComponent<TestStation>();
    // Set before activation, which is when the data is loaded from the path.
    shelf->InteractionDataPath = "Interactions/Shelf";
    go->SetActive(true);
    ASSERT_NE(shelf->interactionData(), nullptr);
    // Limits instead of one exact number let the resource's range be tuned between 1.2 and 2.0
    // without touching the test.
    EXPECT_GE(shelf->interactionData()->InteractionRange, 1.2f);
    EXPECT_LE(shelf->interactionData()->InteractionRange, 2.0f);
    EXPECT_EQ(shelf->GetIcon(), shelf->interactionData()->Icon);
}

}  // namespace
}  // namespace tt::test
