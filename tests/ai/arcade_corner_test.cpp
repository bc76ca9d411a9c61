// The arcade corner on the real rooftop: readers sit at their machines, play
// and pay per ticket and leave after their count (or play on without one);
// a reader whose seat is taken goes back to her pool; the intern carries
// tickets from the bin until every machine is full; broken reader data is
// refused as the pools are made, naming its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ai/arcade_machine.h"
#include "ai/customer_ai_controller.h"
#include "ai/customer_spawner.h"
#include "ai/intern_ai_controller.h"
#include "ai/reading_agent_states.h"
#include "ai/reading_table_manager.h"
#include "carry/carry_controller.h"
#include "characters/character_data.h"
#include "core/configuration_service.h"
#include "core/event_service.h"
#include "core/floor_fixture.h"
#include "core/pooling_system.h"
#include "economy/money_ledger.h"
#include "engine/content_checker.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/path_follower.h"
#include "engine/resources.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/unlimited_slot_container_interactable.h"
#include "temp_dir.h"

namespace tt::test {
namespace {

// Runs the arcade machines on a booted rooftop from a private copy of the game's resources and
// checks readers, intern, payments and data checks over simulated time. The constructor makes the
// copy and points resource loading at it; a test may then alter the reader data, but only before
// BootRooftop, which stores the save, boots, subscribes the counters and collects the machines.
// From there a test lets time pass with Seconds and compares the counters with what machines and
// readers report. The machines list is empty until BootRooftop has run, so the loops over it would
// otherwise check nothing.
class ArcadeCornerTest : public FloorTest {
protected:
    // The copy lets SetReaderData rewrite a file without touching the real assets. Clearing the
    // cache after moving the root keeps data loaded earlier from the real folder from being used
    // in its place.
    ArcadeCornerTest() {
        std::filesystem::copy(std::string(TT_ASSET_DIR) + "/Resources", root / "Resources",
                              std::filesystem::copy_options::recursive);
        Resources::SetAssetRoot(root.Str());
        Resources::ClearCache();
    }
    // This body runs before the members are destroyed, so the asset root is back on the real
    // folder while root still exists.
    ~ArcadeCornerTest() override {
        Resources::SetAssetRoot(TT_ASSET_DIR);
        Resources::ClearCache();
    }
    // Changes one field of the readers' character data before anything loads it.
    template <class V>
    void SetReaderData(const char* field, V value) {
        const std::string path = root / "Resources/Characters/ArcadeReaderData.json";
        nlohmann::json data;
        // The temporary stream closes at the end of the statement, so the file is no longer open
        // for reading when it is rewritten below.
        std::ifstream(path) >> data;
        data[field] = value;
        std::ofstream(path) << data.dump(1);
    }
    // Past the tutorial, playing the rooftop.
    void BootRooftop() {
        // The save has to be stored before Boot. It marks tutorial steps 0 to 4 as done and makes
        // level 3 the active one.
        StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4]},"State":{"ActiveLevel":3,"Level":3}})");
        Boot();
        // Zeroed and subscribed only after Boot, so the counters hold what happens in the test's
        // own time.
        served = 0;
        paid = 0;
        EventService::Instance()->OnReaderServed.Subscribe([this] { ++served; });
        EventService::Instance()->OnArcadeBookPaid.Subscribe([this](std::int32_t coins) { paid += coins; });
        machines.clear();
        // Inactive machines are collected too, unlike in Readers and Intern, which skip whatever
        // is not active in the hierarchy.
        for (GameObject* go : world.AllObjects())
            if (ArcadeMachine* m = go ? go->GetComponent<ArcadeMachine>() : nullptr) machines.push_back(m);
    }
    // Pooled readers are inactive and so left out: an empty result means nobody is on the floor.
    // The list is a separate vector, so callers can deactivate readers while looping over it.
    std::vector<CustomerAIController*> Readers() {
        std::vector<CustomerAIController*> out;
        for (GameObject* go : world.AllObjects())
            if (auto* r = go && go->activeInHierarchy() ? go->GetComponent<CustomerAIController>() : nullptr)
                out.push_back(r);
        return out;
    }
    InternAIController* Intern() {
        for (GameObject* go : world.AllObjects())
            if (auto* i = go && go->activeInHierarchy() ? go->GetComponent<InternAIController>() : nullptr)
                return i;
        return nullptr;
    }
    // Every seat is free or held by a live reader who sits there or walks to it.
    void ExpectNoSeatHeldForGood() {
        // The link is checked from both ends: the machine names an occupant, and that occupant
        // must have this machine selected. An inactive occupant would be a reader who went home
        // without giving up her seat. The ASSERTs leave only this helper, so the calling test
        // carries on after a failure.
        for (ArcadeMachine* m : machines) {
            if (!m->IsOccupied()) continue;
            GameObject* occupant = m->CurrentInteractor();
            ASSERT_NE(occupant, nullptr);
            EXPECT_TRUE(occupant->activeInHierarchy()) << m->name();
            auto* reader = occupant->GetComponent<CustomerAIController>();
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->SelectedReadingTable(), m);
        }
    }

    TempDir root;
    std::vector<ArcadeMachine*> machines;
    int served = 0;
    long paid = 0;
};

TEST_F(ArcadeCornerTest, ReadersSitPlayTheirCountPayPerTicketAndLeave) {
    BootRooftop();
    ASSERT_EQ(machines.size(), 3u);
    const CharacterData* data = Resources::Load<CharacterData>("Characters/ArcadeReaderData");
    ASSERT_NE(data, nullptr);
    ASSERT_GT(data->BookReadCount, 0);
    // A precondition on the content: sitting down is only put to the test here while the walk may
    // stop farther out than CHAIR_DISTANCE.
    ASSERT_GT(data->StoppingDistance, CustomerAIController::CHAIR_DISTANCE)
        << "the fault this guards against";

    // One reader per machine walks in and sits within a few seconds.
    Seconds(6.0f);
    const auto readers = Readers();
    ASSERT_EQ(readers.size(), 3u);
    for (CustomerAIController* r : readers) {
        EXPECT_EQ(r->State(), CustomerAIState::Reading) << r->name();
        ASSERT_NE(r->SelectedReadingTable(), nullptr);
        EXPECT_EQ(r->SelectedReadingTable()->CurrentInteractor(), r->gameObject());
    }

    // Each plays her count, pays per ticket, then leaves with tickets still on the machines (the intern
    // keeps them supplied); new readers take the seats.
    Seconds(data->BookReadCount * data->BookReadTime + 6.0f);
    EXPECT_GE(served, 3);
    const int bale = ConfigurationService::Configurations().MoneyPerOneBale;
    // A ticket costs CashPerBook bales, so a remainder would mean that part of a price was paid.
    // The totals below are lower bounds because the next readers may already have paid as well.
    EXPECT_EQ(paid % (data->CashPerBook * bale), 0);
    EXPECT_GE(paid, 3L * data->BookReadCount * data->CashPerBook * bale);
    // With the spawners stopped the seated readers finish, and every ticket's price lies in a pile.
    for (ArcadeMachine* m : machines)
        m->GetComponentInChildren<CustomerSpawner>()->gameObject()->SetActive(false);
    Seconds(data->BookReadCount * data->BookReadTime + 6.0f);
    int pile = 0;
    for (ArcadeMachine* m : machines) pile += m->CashContainer()->ownedItemAmount;
    // Piles count bales and paid counts coins: at 5 coins a bale, 6 bales must match 30 coins.
    // This holds only while nobody collects from the piles.
    EXPECT_EQ(pile * bale, paid);
    for (ArcadeMachine* m : machines) {
        EXPECT_FALSE(m->IsOccupied()) << m->name() << " is free once its reader has gone";
        EXPECT_TRUE(m->HasBook()) << "she left after her count with tickets still there";
        // The spawners were deactivated above, so the search needs the true argument to find them
        // again.
        m->GetComponentInChildren<CustomerSpawner>(true)->gameObject()->SetActive(true);
    }
    ExpectNoSeatHeldForGood();

    Seconds(60.0f);
    // Counted since boot: nine is an average of three readers for each of the three machines.
    EXPECT_GE(served, 9);
    ExpectNoSeatHeldForGood();
}

class UnlimitedReadersTest : public ArcadeCornerTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnlimitedReadersTest, ReadCountZeroOrLessMeansNoLimit) {
    // Written before the boot, so the readers are made with the changed count.
    SetReaderData("BookReadCount", GetParam());
    BootRooftop();
    Seconds(40.0f);
    EXPECT_EQ(served, 0) << "nobody leaves";
    const auto readers = Readers();
    ASSERT_EQ(readers.size(), 3u);
    for (CustomerAIController* r : readers) {
        EXPECT_TRUE(r->IsUnlimited());
        // More than 3 means at least four tickets, or 20 s of play at 5 s each, which leaves half
        // of the 40 s for walking in and for supply.
        EXPECT_GT(r->BooksRead(), 3) << "one ticket every 5 s, tickets brought by the intern";
        EXPECT_EQ(r->State(), CustomerAIState::Reading);
    }
}
// Zero is the boundary and -2 stands for the negatives, so a check for zero alone would not pass.
INSTANTIATE_TEST_SUITE_P(ZeroAndBelow, UnlimitedReadersTest, ::testing::Values(0, -2));

TEST_F(ArcadeCornerTest, TheInternCarriesTicketsUntilEveryMachineIsFull) {
    BootRooftop();
    ASSERT_EQ(machines.size(), 3u);
    // No readers: only the intern moves tickets.
    for (ArcadeMachine* m : machines) {
        GameObject* spawner = m->GetComponentInChildren<CustomerSpawner>()->gameObject();
        spawner->SetActive(false);
        // Emptying each machine makes the intern start from nothing.
        m->BookContainer()->DeleteItem(m->BookContainer()->ownedItemAmount);
    }
    // Done after the spawners are off, so no new readers replace these.
    for (CustomerAIController* r : Readers()) r->gameObject()->SetActive(false);
    InternAIController* intern = Intern();
    ASSERT_NE(intern, nullptr);
    ASSERT_EQ(intern->Tables().size(), 3u);

    // Starts below zero so that a first total of 0 still passes the comparison.
    int lastTotal = -1;
    // 24 steps of 5 s give the intern 120 s to fill the machines, with the total compared at each
    // step.
    for (int step = 0; step < 24; ++step) {
        Seconds(5.0f);
        int total = 0;
        for (ArcadeMachine* m : machines) {
            UnlimitedSlotContainerInteractable* books = m->BookContainer();
            EXPECT_LE(books->ownedItemAmount, books->GetCapacity()) << m->name();
            total += books->ownedItemAmount;
        }
        EXPECT_GE(total, lastTotal) << "the intern never takes tickets back";
        lastTotal = total;
    }
    for (ArcadeMachine* m : machines) EXPECT_TRUE(m->BookContainer()->IsFull()) << m->name();
    // With every machine full it takes no more than its hands already hold, and waits.
    const int held = intern->Carried();
    Seconds(10.0f);
    EXPECT_EQ(intern->Carried(), held);
    EXPECT_EQ(intern->State(), InternAIState::Decide);

    // A reader plays one: the intern brings the next.
    ArcadeMachine* m = machines.front();
    // Three tickets are taken out at once, which puts the machine below capacity and gives the
    // waiting intern work again.
    m->BookContainer()->DeleteItem(3);
    Seconds(15.0f);
    EXPECT_TRUE(m->BookContainer()->IsFull());
}

TEST_F(ArcadeCornerTest, AReaderWhoseSeatIsTakenGoesBackToHerPool) {
    BootRooftop();
    ArcadeMachine* m = machines.front();
    for (ArcadeMachine* machine : machines)
        machine->GetComponentInChildren<CustomerSpawner>()->gameObject()->SetActive(false);
    Seconds(0.5f);
    for (CustomerAIController* r : Readers()) r->gameObject()->SetActive(false);
    // Also shows that deactivating a seated reader frees her machine.
    ASSERT_FALSE(m->IsOccupied());
    // A plain object without a reader's controller is enough to hold the seat.
    GameObject* sitter = GameObject::Create("Sitter");
    ASSERT_TRUE(m->Occupy(sitter));

    GameObject* late = PoolingSystem::Instance()->Create(PoolType::ArcadeReader, m->transform());
    ASSERT_NE(late, nullptr);
    auto* reader = late->GetComponent<CustomerAIController>();
    // The table must be set before OnSpawn, which tries to take the seat. No time passes before
    // the checks, so the refusal has to take effect within the call.
    reader->SetReadingTable(m);
    EXPECT_FALSE(reader->OnSpawn());
    EXPECT_FALSE(late->activeSelf()) << "back in the pool";
    EXPECT_EQ(m->CurrentInteractor(), sitter) << "the first occupant stays";

    // A reader with no machine at all stands idle, logged once.
    GameObject* lost = PoolingSystem::Instance()->Create(PoolType::ArcadeReader, nullptr);
    ASSERT_NE(lost, nullptr);
    Seconds(1.0f);
    EXPECT_EQ(lost->GetComponent<CustomerAIController>()->State(), CustomerAIState::Idle);
    EXPECT_EQ(m->CurrentInteractor(), sitter);
}

TEST_F(ArcadeCornerTest, AReaderWhoseWalkMakesNoProgressStillSitsDown) {
    BootRooftop();
    for (ArcadeMachine* m : machines)
        m->GetComponentInChildren<CustomerSpawner>()->gameObject()->SetActive(false);
    Seconds(0.5f);
    for (CustomerAIController* r : Readers()) r->gameObject()->SetActive(false);
    ArcadeMachine* m = machines.front();
    GameObject* go = PoolingSystem::Instance()->Create(PoolType::ArcadeReader, m->transform());
    ASSERT_NE(go, nullptr);
    go->transform()->SetPosition(m->ChairTransform()->Position() + Vec3(1.5f, 0.0f, 0.0f));
    auto* reader = go->GetComponent<CustomerAIController>();
    reader->SetReadingTable(m);
    ASSERT_TRUE(reader->OnSpawn());
    go->GetComponent<PathFollower>()->SetCanMove(false);  // held where she stands
    // After one second she must still be walking, which shows that the seat below comes from the
    // stall limit and not from an early arrival.
    Seconds(1.0f);
    EXPECT_EQ(reader->State(), CustomerAIState::MoveToReadingTable);
    Seconds(BaseAIControllerCore::STALLED_WALK_SECONDS + 0.5f);
    EXPECT_EQ(reader->State(), CustomerAIState::Reading) << "the stalled walk ended and she took her seat";
    EXPECT_EQ(m->CurrentInteractor(), go);
}

TEST_F(ArcadeCornerTest, StoreCustomersOfTheRooftopNeverTakeAnArcadeSeat) {
    BootRooftop();
    ASSERT_EQ(machines.size(), 3u);
    Seconds(3.0f);
    // The rooftop's own shoppers find their desks in the registry: its makeup
    // desks are there, the arcade machines never are.
    const std::vector<ReadingTable*> desks = ReadingTableManager::GetAllActiveReadingTables();
    // Without this check an empty registry would let the loop below pass without testing a single
    // desk.
    EXPECT_FALSE(desks.empty());
    for (ReadingTable* desk : desks) EXPECT_EQ(dynamic_cast<ArcadeMachine*>(desk), nullptr) << desk->name();
}

TEST_F(ArcadeCornerTest, WhatThePlayerCollectsFromAnArcadePileIsArcadeIncome) {
    BootRooftop();
    MoneyLedger::Reset();
    Seconds(20.0f);
    ArcadeMachine* m = machines.front();
    CashRegisterInteractable* cash = m->CashContainer();
    // Read before the player arrives. Readers may go on paying while she collects, so the income
    // is checked as at least this many bales.
    const int bales = cash->ownedItemAmount;
    ASSERT_GT(bales, 0);
    GameObject* player = nullptr;
    for (GameObject* go : world.AllObjects())
        if (go && go->activeInHierarchy() && go->CompareTag("Player")) player = go;
    ASSERT_NE(player, nullptr);
    player->transform()->SetPosition(cash->transform()->Position() + Vec3(0.6f, 0.0f, 0.0f));
    Seconds(3.0f);
    const int bale = ConfigurationService::Configurations().MoneyPerOneBale;
    EXPECT_GE(MoneyLedger::EarnedFrom(EarnSource::Arcade), static_cast<std::int64_t>(bales) * bale);
    EXPECT_EQ(MoneyLedger::EarnedFrom(EarnSource::Till), 0);
}

// The value is a double so that one type serves both the time and the cash field; a case of -2 is
// written to the file as -2.0.
struct BadReaderCase {
    const char* field;
    double value;
};
class BadReaderDataTest : public ArcadeCornerTest, public ::testing::WithParamInterface<BadReaderCase> {};

TEST_P(BadReaderDataTest, IsRefusedByTheCheckerAndAtStartUpNamingTheFile) {
    SetReaderData(GetParam().field, GetParam().value);
    const ContentReport report = ContentChecker::CheckAll(root / "Resources");
    bool named = false;
    // Results are gathered with |=, so one match is enough whatever other problems the report
    // lists.
    for (const ContentProblem& p : report.problems)
        named |=
            p.file == "Characters/ArcadeReaderData.json" && p.path == std::string("$.") + GetParam().field;
    EXPECT_TRUE(named) << "the checker names the file and the field";

    // The cache is cleared so the boot reads the data afresh, and the log so that only lines
    // written from here on can satisfy the check below.
    Resources::ClearCache();
    Log::Clear();
    BootRooftop();
    bool logged = false;
    for (const auto& line : Log::Lines())
        logged |= line.level == LogLevel::Error &&
                  line.text.find("Characters/ArcadeReaderData.json: $." + std::string(GetParam().field)) == 0;
    EXPECT_TRUE(logged) << "start-up names the file";
    Seconds(20.0f);
    EXPECT_TRUE(Readers().empty()) << "refused readers go back to their pool";
    for (ArcadeMachine* m : machines) EXPECT_EQ(m->CashContainer()->ownedItemAmount, 0);
}
// Zero is refused for BookReadTime, although for BookReadCount it is a valid value meaning no
// limit.
INSTANTIATE_TEST_SUITE_P(Fields, BadReaderDataTest,
                         ::testing::Values(BadReaderCase{"BookReadTime", 0.0},
                                           BadReaderCase{"BookReadTime", -1.0},
                                           BadReaderCase{"CashPerBook", -2}));

}  // namespace
}  // namespace tt::test
