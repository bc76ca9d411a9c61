// The tutorial chain on the real first floor from a fresh save: the money
// pile by the door, tile 2, the ticket machine's table, the ticket table,
// then the first saved game - and the ways a step can find the floor in
// another state than the chain expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "carry/carry_controller.h"
#include "characters/camera_bounds.h"
#include "characters/camera_manager.h"
#include "core/floor_fixture.h"
#include "economy/exchange_service.h"
#include "engine/camera.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "expansion/expend_manager.h"
#include "expansion/expendable.h"
#include "services/analytics_manager.h"
#include "tutorial/spawn_text.h"
#include "tutorial/tutorial_manager.h"
#include "ui/game_play_panel.h"
#include "ui/panel_manager.h"

namespace tt::test {
namespace {

// Plays the tutorial by placing the player at stations and letting game time run, then reads from
// TutorialManager which step is done or running. Tests start either from an empty store or,
// through BootWith, from a save with chosen steps and tiles. Boot has to come before the helpers
// that move the player or read her hands, since they use the pointer it returns. Steps are
// numbered 0 to 4 in the saved game, in the completed list and in analytics. RunUntil polls in
// slices of STEP seconds, while tests of exact delays call Seconds directly.
constexpr float STEP = 0.1f;

class TutorialChainTest : public FloorTest {
protected:
    // Asks for the instance on every call instead of keeping it, because the quit test destroys
    // the whole world and boots a second one.
    static TutorialManager* Tutorial() { return TutorialManager::Instance(); }
    static bool Done(TutorialType type) { return Tutorial()->IsTutorialCompleted(type); }
    // True while this step is the one being played. It differs from comparing ActiveTutorialType,
    // which still names the last step after the chain has ended.
    static bool Running(TutorialType type) { return Tutorial()->CheckTutorialPlaying(type); }
    // Game time until pred holds; false if it never did within maxSeconds.
    template <class Pred>
    bool RunUntil(Pred pred, float maxSeconds) {
        // The condition is tested before each slice, so one that already holds costs no game time.
        // A state that comes and goes within 0.1 s can slip between two polls.
        for (float t = 0.0f; t < maxSeconds; t += STEP) {
            if (pred()) return true;
            Seconds(STEP);
        }
        // One last look after the final slice, so a condition met during it still counts.
        return pred();
    }
    // Sets the player down at once, without walking, by default 0.9 m from the station along z.
    // The station must not be null.
    void Near(Interactable* station, const Vec3& offset = Vec3(0.0f, 0.0f, 0.9f)) {
        player->transform()->SetPosition(station->transform()->Position() + offset);
    }
    // Uses the position of the price sign, CostUI, and not that of the tile itself.
    void OnSign(Expendable* tile) { player->transform()->SetPosition(tile->CostUI->transform()->Position()); }
    // A fixed spot on this floor, used to take her out of reach of the station or sign she has
    // just used.
    void Away() { player->transform()->SetPosition(Vec3(0.0f, 0.0f, 4.0f)); }
    int RawInHands() {
        return player->GetComponent<CarryController>()->GetCountByCarryPointType(CarryPointType::Hands);
    }
    // Not a plain query: losing focus gives the game an occasion to save, and only then is the key
    // looked up. To learn whether a save was already written, read store.HasKey before calling
    // this.
    bool Saved() {
        LoseFocus();
        return store.HasKey("DataSave");
    }
    // Boots with these steps and tiles already saved (a floor a fresh chain can meet).
    void BootWith(const std::string& steps, const std::string& tiles) {
        // The save has to be in the store before Boot, which loads it. BootWith("0,1", "2") writes
        // {"Unlock":{"TutorialStep":[0,1],"ExpendTile":[2]}}.
        store.SetString("DataSave",
                        R"({"Unlock":{"TutorialStep":[)" + steps + R"(],"ExpendTile":[)" + tiles + "]}}");
        player = Boot();
        ASSERT_NE(player, nullptr);
    }
    // Null until a test boots the floor, and to be set again after a second Boot, as the old
    // object is gone by then.
    GameObject* player = nullptr;
};

struct FirstMove {
    const char* name;
    Key key;  // Key::Unknown: a finger on the lower half of the screen instead
};

class FirstMoveTest : public TutorialChainTest, public ::testing::WithParamInterface<FirstMove> {};

TEST_P(FirstMoveTest, TheMoveHintLeavesOnTheFirstMoveOfAnyInput) {
    const FirstMove& m = GetParam();
    // The size fixes what the finger's coordinates mean: y counts up from the bottom, so 500 of
    // 1920 lies in the lower half.
    world.Input().SetScreenSize(1080, 1920);
    player = Boot();
    ASSERT_NE(player, nullptr);
    GameObject* hint = PanelManager::Instance()->GetGamePlayPanel()->MoveToPlay();
    ASSERT_NE(hint, nullptr);
    Seconds(0.5f);
    ASSERT_TRUE(hint->activeInHierarchy()) << "a fresh game shows the hint";
    ASSERT_FALSE(Done(TutorialType::MoveToPlayTutorial));

    const Vec3 start = player->transform()->Position();
    if (m.key != Key::Unknown) {
        // The key is never released, so it stays held through the 0.3 s in which she has to cover
        // more than 0.2 m.
        world.Input().SetKey(m.key, true);
    } else {
        // The frame between the two events lets the game see the finger land before it drags 100
        // px right and 100 px up.
        world.Input().PushPointer({0, PointerPhase::Down, {540, 500}});
        Frames(1);
        world.Input().PushPointer({0, PointerPhase::Move, {640, 600}});
    }
    Seconds(0.3f);
    EXPECT_GT(math::Distance(start, player->transform()->Position()), 0.2f) << "she moved";
    EXPECT_TRUE(Done(TutorialType::MoveToPlayTutorial));
    // The next step does not start in the same instant as the first one completes, so it gets up
    // to a second.
    EXPECT_TRUE(RunUntil([] { return Running(TutorialType::CollectMoneyStackTutorial); }, 1.0f))
        << "the next step follows as after a touch of the stick";
    EXPECT_FALSE(hint->activeInHierarchy()) << "the hint has gone";
}

INSTANTIATE_TEST_SUITE_P(Inputs, FirstMoveTest,
                         ::testing::Values(FirstMove{"WKey", Key::W}, FirstMove{"ArrowKey", Key::Left},
                                           FirstMove{"Finger", Key::Unknown}),
                         [](const ::testing::TestParamInfo<FirstMove>& i) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores and needs each one to be
                             // unique.
                             return std::string(i.param.name);
                         });

TEST_F(TutorialChainTest, OnAPhoneTheFloorTextsOfEveryStepLieInView) {
    const ScopedRenderer drawn;  // a phone shows the floor: the camera frames it
    world.Input().SetScreenSize(390, 844);
    player = Boot();
    ASSERT_NE(player, nullptr);
    const CameraBounds* bounds = CameraManager::Instance()->FloorBounds();
    ASSERT_NE(bounds, nullptr);
    // Checks the text shown at the moment of the call, so it has to run while that step is still
    // the active one. A failed ASSERT leaves only this lambda, and the trace names the step it
    // happened in.
    auto expectInView = [&](const char* step) {
        SCOPED_TRACE(step);
        SpawnText* text = SpawnText::Active();
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(text->gameObject()->activeSelf());
        Seconds(1.0f);  // the camera settles
        const Vec3 at = text->transform()->Position();
        // Not on a wall or past it: the walls stand 0.3 m inside the bounds.
        EXPECT_GT(at.z, bounds->Min().y + 0.8f);
        // The bounds are two-dimensional, so their y is the floor's z. The 0.8 m is the 0.3 m to
        // the wall plus half a metre of clear floor.
        EXPECT_LT(at.z, bounds->Max().y - 0.8f);
        // Projects the text's position, not its ends. Screen y grows upwards, so the limits 0.1
        // and 0.85 of 844 px mean about 84 to 717 px from the bottom.
        const Vec3 px = Camera::main()->WorldToScreenPoint(at, Vec2(390, 844));
        EXPECT_GT(px.x, 0.0f);
        EXPECT_LT(px.x, 390.0f);
        EXPECT_GT(px.y / 844.0f, 0.1f) << "under the stick";
        EXPECT_LT(px.y / 844.0f, 0.85f) << "under the HUD";
    };
    // Starts the chain directly, without any input event.
    Tutorial()->CheckTutorialState();
    ASSERT_TRUE(RunUntil([] { return Running(TutorialType::CollectMoneyStackTutorial); }, 1.0f));
    expectInView("the money step");
    Near(Station<Interactable>("tutorial_money_container"));
    ASSERT_TRUE(RunUntil([] { return Done(TutorialType::CollectMoneyStackTutorial); }, 8.0f));
    ASSERT_TRUE(Running(TutorialType::TileUnlockTutorial));
    // Steps back before the check, so the view is judged from open floor and not from beside the
    // money pile.
    Away();
    expectInView("the tile step");
    auto* tile = Station<Expendable>("1D_shop_tile2");
    ASSERT_NE(tile, nullptr);
    OnSign(tile);
    ASSERT_TRUE(RunUntil([] { return Done(TutorialType::TileUnlockTutorial); }, 20.0f));
    Away();
    ASSERT_TRUE(RunUntil([] { return Running(TutorialType::CollectSourceTutorial); }, 0.5f));
    expectInView("the ticket machine step");
}

TEST_F(TutorialChainTest, AFreshPlayerWalksTheWholeChainToTheFirstSave) {
    player = Boot();
    ASSERT_NE(player, nullptr);
    Tutorial()->CheckTutorialState();  // the first touch of the stick
    ASSERT_TRUE(RunUntil([] { return Running(TutorialType::CollectMoneyStackTutorial); }, 1.0f))
        << "the money step starts when the hint has shrunk";

    Interactable* pile = Station<Interactable>("tutorial_money_container");
    ASSERT_NE(pile, nullptr);
    SpawnText* text = SpawnText::Active();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->gameObject()->activeSelf());
    Near(pile);
    ASSERT_TRUE(RunUntil([] { return Done(TutorialType::CollectMoneyStackTutorial); }, 8.0f));
    EXPECT_TRUE(Running(TutorialType::TileUnlockTutorial)) << "the tile step follows at once";
    // Saved() has just offered an occasion to save, so a missing key shows that the game declined
    // it. The same check is repeated after the tickets are collected.
    EXPECT_FALSE(Saved()) << "nothing is kept before the last step";

    auto* tile = Station<Expendable>("1D_shop_tile2");
    ASSERT_NE(tile, nullptr);
    OnSign(tile);
    ASSERT_TRUE(RunUntil([] { return Done(TutorialType::TileUnlockTutorial); }, 20.0f));
    EXPECT_TRUE(tile->isExpended);
    Away();
    ASSERT_TRUE(RunUntil([] { return Running(TutorialType::CollectSourceTutorial); }, 0.5f));
    Seconds(1.5f);  // the tile's stations grow into place

    ContainerInteractable* machineTable = Station("TicketMachine1");
    ASSERT_NE(machineTable, nullptr);
    Near(machineTable);
    ASSERT_TRUE(RunUntil([] { return Done(TutorialType::CollectSourceTutorial); }, 8.0f));
    EXPECT_GE(RawInHands(), 1);
    ASSERT_TRUE(RunUntil([] { return Running(TutorialType::DropSourceTutorial); }, 0.5f));
    EXPECT_FALSE(Saved());

    ContainerInteractable* ticketTable = Station("TicketTable1");
    ASSERT_NE(ticketTable, nullptr);
    Near(ticketTable);
    ASSERT_TRUE(RunUntil([] { return Done(TutorialType::DropSourceTutorial); }, 5.0f));
    // The step is done before the tickets have arrived, so the table's count gets up to 2 s of its
    // own.
    EXPECT_TRUE(RunUntil([&] { return ticketTable->ownedItemAmount >= 1; }, 2.0f))
        << "the tickets land on the table";
    EXPECT_FALSE(Tutorial()->IsTutorialPlaying());
    EXPECT_EQ(Tutorial()->ActiveTutorialType, TutorialType::DropSourceTutorial)
        << "the last step stays the active one";
    EXPECT_EQ(Tutorial()->CompletedTutorialTypes(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(text->gameObject()->activeSelf()) << "the floor text goes with the last step";
    // Has to stand before Saved(), whose loss of focus could write the save itself and hide a
    // missing write at the chain's end.
    EXPECT_TRUE(store.HasKey("DataSave")) << "the chain's end writes the first saved game at once";
    EXPECT_TRUE(Saved());
    // Compares raw text, so it relies on the save being written without spaces and with the steps
    // in ascending order.
    EXPECT_NE(store.GetString("DataSave").find(R"("TutorialStep":[0,1,2,3,4])"), std::string::npos);

    // Each step reported once, by number and by its name.
    const char* names[] = {"MoveToPlayTutorial", "CollectMoneyStackTutorial", "TileUnlockTutorial",
                           "CollectSourceTutorial", "DropSourceTutorial"};
    std::vector<const AnalyticsEvent*> sent;
    for (const AnalyticsEvent& e : AnalyticsManager::Instance()->SentEvents())
        if (e.Name == "TutorialComplete") sent.push_back(&e);
    // Exactly five events also rules out a step reported twice. The loop below then expects them
    // in step order.
    ASSERT_EQ(sent.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Both parameters carry the step's number: the third event, for example, has TutorialID =
        // 2 and TileUnlockTutorial = 2.
        const AnalyticsParameters& p = sent[static_cast<std::size_t>(i)]->Parameters;
        ASSERT_EQ(p.Count(), 2u) << names[i];
        const float* id = p.Find("TutorialID");
        const float* named = p.Find(names[i]);
        ASSERT_TRUE(id && named) << names[i];
        EXPECT_EQ(*id, static_cast<float>(i));
        EXPECT_EQ(*named, static_cast<float>(i));
    }
}

TEST_F(TutorialChainTest, SeveralCoinGainsWithinOneSecondFinishTheMoneyStepOnce) {
    // With step 0 already saved, the money step can be started directly, without the move hint.
    BootWith("0", "");
    std::vector<TutorialType> signals;
    Tutorial()->OnTutorialComplete.Subscribe([&](TutorialType type) { signals.push_back(type); });
    Tutorial()->CheckTutorial(TutorialType::CollectMoneyStackTutorial);
    // The gains fall at 0, 0.2 and 0.4 s, close enough that the later ones come before the first
    // signal has finished the step. The last gain still has 1.2 s for its own signal.
    for (int i = 0; i < 3; ++i) {
        ExchangeService::DoExchange(CurrencyType::Coin, 10, ExchangeMethod::UnChecked);
        Seconds(0.2f);
    }
    Seconds(1.0f);
    EXPECT_EQ(std::count(signals.begin(), signals.end(), TutorialType::CollectMoneyStackTutorial), 3)
        << "every gain schedules its signal";
    // Three signals leave a single entry for step 1, so completing a finished step again must
    // neither add to the list nor move the chain on.
    EXPECT_EQ(Tutorial()->CompletedTutorialTypes(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Running(TutorialType::TileUnlockTutorial)) << "the later signals leave the tile step running";
}

TEST_F(TutorialChainTest, TileTwoAlreadyBoughtSkipsItsStepAndTicketsInHandFinishTheNext) {
    // Tile 2 is owned but its step is not saved as done. That puts the ticket machine on the
    // floor, so she can pick up tickets before the steps that ask for them.
    BootWith("0,1", "2");
    ContainerInteractable* machineTable = Station("TicketMachine1");
    ASSERT_NE(machineTable, nullptr);
    Near(machineTable);
    ASSERT_TRUE(RunUntil([&] { return RawInHands() > 0; }, 8.0f));
    Away();
    // Cleared just before the step starts, so the count of exactly one line covers this call
    // alone.
    Log::Clear();

    Tutorial()->CheckTutorial(TutorialType::TileUnlockTutorial);
    EXPECT_TRUE(Done(TutorialType::TileUnlockTutorial)) << "no tile to point at: the step is done at once";
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const LogLine& l) {
                                return l.text.find("tile 2 is not for sale") != std::string::npos;
                            }),
              1);
    // If the tickets step finishes at t, the drop step starts at t + 0.2. Not running at 0.25 s
    // but running at 0.5 s therefore needs t to lie between about 0.05 and 0.25 s.
    Seconds(0.25f);
    EXPECT_TRUE(Done(TutorialType::CollectSourceTutorial)) << "she carries tickets already";
    EXPECT_FALSE(Running(TutorialType::DropSourceTutorial));
    Seconds(0.25f);
    EXPECT_TRUE(Running(TutorialType::DropSourceTutorial)) << "0.2 s after the tickets step";
}

TEST_F(TutorialChainTest, TicketsPlacedBeforeTheDropStepFinishItJustAfterItStarts) {
    // Everything but the drop step is saved, and no step is started yet, so carrying tickets to
    // the table here completes nothing.
    BootWith("0,1,2,3", "2");
    Near(Station("TicketMachine1"));
    ASSERT_TRUE(RunUntil([&] { return RawInHands() > 0; }, 8.0f));
    ContainerInteractable* ticketTable = Station("TicketTable1");
    ASSERT_NE(ticketTable, nullptr);
    Near(ticketTable);
    ASSERT_TRUE(RunUntil([&] { return ticketTable->ownedItemAmount > 0; }, 4.0f));
    Away();
    Seconds(0.5f);

    // The step must be seen running first and finishes by itself between 0.05 and 0.15 s later,
    // although the tickets were placed before it began.
    Tutorial()->CheckTutorial(TutorialType::DropSourceTutorial);
    EXPECT_TRUE(Running(TutorialType::DropSourceTutorial));
    Seconds(0.05f);
    EXPECT_FALSE(Done(TutorialType::DropSourceTutorial));
    Seconds(0.1f);
    EXPECT_TRUE(Done(TutorialType::DropSourceTutorial));
    EXPECT_TRUE(Saved());
}

TEST_F(TutorialChainTest, AMissingTargetStationIsLoggedAndCountsAsDoneSoTheGameCanBeSaved) {
    BootWith("0,1,2,3", "");  // the ticket table waits under tile 2, which is not bought
    Log::Clear();
    // No game time passes before the checks, so the step has to complete within this call. Were it
    // left running instead, the chain would never end and the game could never be saved.
    Tutorial()->CheckTutorial(TutorialType::DropSourceTutorial);
    EXPECT_TRUE(Done(TutorialType::DropSourceTutorial));
    EXPECT_FALSE(Tutorial()->IsTutorialPlaying());
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const LogLine& l) {
                                return l.level == LogLevel::Error &&
                                       l.text.find("no station 'TicketTable1'") != std::string::npos;
                            }),
              1);
    EXPECT_TRUE(Saved());
}

TEST_F(TutorialChainTest, QuittingAfterTheFirstTileKeepsNothingAndTheNextStartReplaysTheChain) {
    player = Boot();
    ASSERT_NE(player, nullptr);
    Tutorial()->CheckTutorialState();
    ASSERT_TRUE(RunUntil([] { return Running(TutorialType::CollectMoneyStackTutorial); }, 1.0f));
    Near(Station<Interactable>("tutorial_money_container"));
    ASSERT_TRUE(RunUntil([] { return Done(TutorialType::CollectMoneyStackTutorial); }, 8.0f));
    auto* tile = Station<Expendable>("1D_shop_tile2");
    ASSERT_NE(tile, nullptr);
    OnSign(tile);
    ASSERT_TRUE(RunUntil([] { return Done(TutorialType::TileUnlockTutorial); }, 20.0f));
    // Quit and loss of focus are both occasions to save, and neither may write before the last
    // step is done.
    world.App().Raise(AppEventKind::Quit);
    LoseFocus();
    EXPECT_FALSE(store.HasKey("DataSave")) << "the design's gate: no save before the drop step";

    // The next start: everything of this run goes, the store stays.
    for (GameObject* go : std::vector<GameObject*>(world.AllObjects()))
        if (go && !go->transform()->parent()) Object::Destroy(go);
    // The loop above walks a copy of the object list, since destroying may change the original,
    // and picks only objects without a parent. A frame then passes before DataService is reset,
    // and both come before the second Boot so that nothing of the first run is carried over.
    Frames(1);
    DataService::ResetForTests();
    player = Boot();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(Tutorial()->CompletedTutorialTypes().empty());
    EXPECT_FALSE(Done(TutorialType::MoveToPlayTutorial)) << "the hint shows again";
    // Looked up afresh, because the earlier tile pointer belongs to the destroyed floor.
    Expendable* again = ExpendManager::Instance()->GetCloseExpendableWithId(2);
    ASSERT_NE(again, nullptr) << "tile 2 is for sale again";
    EXPECT_FALSE(again->isExpended);
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin, 0), 0);
    ContainerInteractable* pile = Station("tutorial_money_container");
    ASSERT_NE(pile, nullptr);
    // The first run emptied this pile; 12 is the full amount on this floor and has to follow if
    // the floor's content changes.
    EXPECT_EQ(pile->ownedItemAmount, 12) << "the money pile is full again";

    Tutorial()->CheckTutorialState();
    EXPECT_TRUE(RunUntil([] { return Running(TutorialType::CollectMoneyStackTutorial); }, 1.0f))
        << "the chain starts from the first step";
}

}  // namespace
}  // namespace tt::test
