// Staff upgrades: value arithmetic, prices per purchase, saving, timed
// upgrades and their expiry, remote re-pricing, the staff queries, and buying
// on the real first floor with the saleswoman's bales.
#include "economy/upgrade_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "carry/carry_controller.h"
#include "characters/basic_character_controller.h"
#include "characters/camera_manager.h"
#include "core/core_fixture.h"
#include "core/event_service.h"
#include "core/floor_fixture.h"
#include "economy/exchange_service.h"
#include "economy/istaff_roster.h"
#include "engine/resources.h"
#include "services/analytics_manager.h"

namespace tt::test {
namespace {

// Ids of the upgrades authored by the fixture below. Purchases are saved under these ids, and the
// id also becomes a key in the analytics event.
constexpr int SPEED = 1;
constexpr int CAPACITY = 2;
constexpr int OTHER_LEVEL = 3;
constexpr int TAILOR = 4;

// Runs the manager on five authored upgrades instead of the shipped ones. They are written into
// the cached collection before a test first asks for the manager, and they differ from SPEED in
// just the fields a test needs, so a wrong match on pool, data type, station or level shows up as
// a wrong number.
class UpgradeTest : public CoreTest {
protected:
    UpgradeTest() {
        // Dropping the cache first makes the edits below land on a newly loaded collection, not on
        // one an earlier test has changed.
        Resources::ClearCache();
        UpgradeItem speed;
        speed.Id = SPEED;
        speed.Name = "Speed";
        // -1 ties the upgrade to no single level, so it works on the active one; OTHER_LEVEL below
        // names level 2 and therefore has no effect here.
        speed.Level = -1;
        speed.Pool = PoolType::ShoppingStaff;
        speed.DataType = CharacterDataType::MoveSpeed;
        speed.Station = StationType::Shop;
        speed.Multiplier = 1.1f;
        // Each pair is the price with an ad, then without: the first purchase costs 5 after an ad
        // or 10 without one.
        speed.Prices = {{5, 10}, {10, 20}, {15, 30}};
        UpgradeItem capacity = speed;
        capacity.Id = CAPACITY;
        capacity.Station = StationType::Atelier;
        capacity.DataType = CharacterDataType::CarryPointsCapacities;
        // A neutral multiplier leaves the addition alone at work: three purchases turn 5 into 5 +
        // 3 x 2 = 11.
        capacity.Multiplier = 1.0f;
        capacity.Addition = 2.0f;
        capacity.Prices = {{1, 2}, {2, 4}, {3, 6}};
        UpgradeItem elsewhere = speed;
        elsewhere.Id = OTHER_LEVEL;
        elsewhere.Level = 2;  // the first level (id 1) is active
        UpgradeItem tailor = speed;
        tailor.Id = TAILOR;
        tailor.Pool = PoolType::TailorStaff;
        tailor.Multiplier = 2.0f;
        UpgradeItem inactive = speed;
        inactive.Id = 9;
        inactive.IsActive = false;
        Collection().Items = {speed, capacity, elsewhere, tailor, inactive};
    }
    // The edited collection sits in a cache that outlives the test, so it is dropped here and the
    // next loader reads the shipped content.
    ~UpgradeTest() override { Resources::ClearCache(); }
    static UpgradeCollection& Collection() {
        return *Resources::Load<UpgradeCollection>(UpgradeCollection::PATH);
    }
    // Asks for the instance on every call instead of keeping a pointer, because some tests destroy
    // the manager and go on with a new one.
    UpgradeManager& M() { return *UpgradeManager::Instance(); }
    // Buys at price 0, so no coins are needed. The result is ignored on purpose: the table below
    // also "buys" an id that does not exist.
    void Buy(int id, int times) {
        for (int i = 0; i < times; ++i) M().Upgrade(id, 0);
    }
    // The character is given the address of data, so callers keep that object alive for as long as
    // they use the character.
    BasicCharacterController* Character(const CharacterData& data) {
        GameObject* go = GameObject::Create("Staff");
        auto* cc = go->AddComponent<BasicCharacterController>();
        cc->SetCharacterData(&data);
        return cc;
    }
};

// One row: buy an upgrade some number of times, then read a value for a pool and data type that
// may or may not be the ones it serves.
struct ValueCase {
    int id;
    int bought;
    PoolType pool;
    CharacterDataType type;
    float base;
    float expected;
};

TEST_F(UpgradeTest, BoughtUpgradesScaleAndAddPerPurchase) {
    // The first row compounds, 5 x 1.1 x 1.1 = 6.05, and the second adds, 5 + 2 + 2 + 2 = 11. The
    // others must leave the base at 5: nothing bought, another pool, another data type, an upgrade
    // of another level, and an unknown id.
    const ValueCase cases[] = {
        {SPEED, 2, PoolType::ShoppingStaff, CharacterDataType::MoveSpeed, 5.0f, 6.05f},
        {CAPACITY, 3, PoolType::ShoppingStaff, CharacterDataType::CarryPointsCapacities, 5.0f, 11.0f},
        {SPEED, 0, PoolType::ShoppingStaff, CharacterDataType::MoveSpeed, 5.0f, 5.0f},
        {SPEED, 2, PoolType::CashierStaff, CharacterDataType::MoveSpeed, 5.0f, 5.0f},
        {SPEED, 2, PoolType::ShoppingStaff, CharacterDataType::TransportTime, 5.0f, 5.0f},
        {OTHER_LEVEL, 2, PoolType::ShoppingStaff, CharacterDataType::MoveSpeed, 5.0f, 5.0f},
        {77, 4, PoolType::ShoppingStaff, CharacterDataType::MoveSpeed, 5.0f, 5.0f},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Both the saved purchases and the manager are thrown away, or the counts of one row would
        // add to the next. The frame lets the destruction take effect before Buy asks for the
        // instance again.
        DataService::ResetForTests();
        Object::Destroy(M().gameObject());
        Frames(1);
        Buy(c.id, c.bought);
        EXPECT_NEAR(M().GetUpgradedValue(nullptr, c.pool, c.type, c.base), c.expected, 1e-5f);
    }
}

TEST_F(UpgradeTest, PricesFollowPurchasesAndTheLastOneRepeats) {
    const UpgradeItem* speed = M().GetUpgradeItemById(SPEED);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(M().GetUpgradeItemById(9), nullptr) << "inactive items are not offered";
    // The level is the number of purchases plus one, so an upgrade never bought is at level 1.
    EXPECT_EQ(M().GetUpgradeLevel(SPEED), 1);
    EXPECT_EQ(M().GetPrice(*speed).PricesWitoutAd, 10);
    // The second argument counts purchases already made: 2 picks the third pair, {15, 30}.
    EXPECT_EQ(M().GetPrice(SPEED, 2).PricesWithAd, 15);
    // Price without an ad after one, two and three purchases. The list ends at 30, so the third
    // purchase leaves the same 30 on show.
    const int expectedNext[] = {20, 30, 30};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(M().CheckCanUpgrade(*speed));
        M().Upgrade(SPEED, 0);
        EXPECT_EQ(M().GetUpgradeLevel(SPEED), i + 2);
        for (const auto& [item, price] : M().GetUpgradePrices())
            if (item->Id == SPEED) {
                EXPECT_EQ(price.PricesWitoutAd, expectedNext[i]);
            }
    }
    EXPECT_FALSE(M().CheckCanUpgrade(*speed));
    // Past the last level a purchase is refused before anything is taken.
    const int coins = ExchangeService::GetValue(CurrencyType::Coin, 0);
    EXPECT_FALSE(M().Upgrade(SPEED, 0));
    // 30 is the price still on show, yet offering it must not buy a fourth level or touch the
    // coins.
    EXPECT_FALSE(M().Upgrade(SPEED, 30));
    EXPECT_EQ(M().GetUpgradeLevel(SPEED), 4);
    EXPECT_EQ(*M().Purchases().Find(SPEED), 3);
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin, 0), coins);
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const LogLine& l) {
                                return l.text.find("upgrade 1 is at its last level") != std::string::npos;
                            }),
              1)
        << "logged once per cause";
    // The area filter and the level filter.
    std::vector<int> shop;
    for (const auto& [item, price] : M().GetUpgradePricesByStationType(StationType::Shop))
        shop.push_back(item->Id);
    // CAPACITY stands in the Atelier, OTHER_LEVEL belongs to level 2 and upgrade 9 is inactive.
    // SPEED stays listed although it is at its last level.
    EXPECT_EQ(shop, (std::vector<int>{SPEED, TAILOR}));
}

TEST_F(UpgradeTest, FreePurchasesAreSavedAndAnnouncedAndUnknownIdsRefused) {
    // A station that was paid coin by coin buys with the remaining price, 0.
    std::vector<int> counts;
    // The count announced is the total bought so far, not the size of the purchase, hence 1, 2, 3
    // below.
    M().OnUpgraded.Subscribe(&M(), [&](const UpgradeItem& item, int count, int) {
        EXPECT_EQ(item.Id, SPEED);
        counts.push_back(count);
    });
    EXPECT_TRUE(M().Upgrade(SPEED, 0));
    // A price below zero counts as free, like 0: the purchase goes through.
    EXPECT_TRUE(M().Upgrade(SPEED, -5));
    EXPECT_TRUE(M().Upgrade(SPEED, 0));
    // The refused call must leave no trace: the checks below still find three announcements, three
    // analytics events and no saved entry for 77.
    EXPECT_FALSE(M().Upgrade(77, 0)) << "no such upgrade";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no upgrade 77"));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    // Level 3 of upgrade 1 named Speed: Speed = 3 and "1" = 1.
    const auto& events = AnalyticsManager::Instance()->SentEvents();
    ASSERT_EQ(events.size(), 3u);
    AnalyticsParameters third;
    third.Set("Speed", 3.0f);
    third.Set("1", 1.0f);
    EXPECT_EQ(events.back().Name, "UpgradeStaff");
    EXPECT_EQ(events.back().Parameters, third);
    const auto& saved = DataService::GetData().Collectable;
    ASSERT_TRUE(saved.has_value());
    const OrderedMap<int, int>* upgrades = saved->Find(InventoryType::Upgrade);
    ASSERT_NE(upgrades, nullptr);
    EXPECT_EQ(*upgrades->Find(SPEED), 3);
    EXPECT_EQ(upgrades->Find(77), nullptr);
}

TEST_F(UpgradeTest, TheSavedGameIsReadBack) {
    CollectableMap saved;
    saved[InventoryType::Upgrade].Set(SPEED, 2);
    // Has to be in place before the first M() call below, so that the counts can come from nowhere
    // but the save.
    DataService::GetData().Collectable = saved;
    EXPECT_EQ(M().GetUpgradeLevel(SPEED), 3);
    // An upgrade missing from the save reads as none bought.
    EXPECT_EQ(M().GetUpgradeLevel(CAPACITY), 1);
    EXPECT_NEAR(M().GetUpgradedValue(nullptr, PoolType::ShoppingStaff, CharacterDataType::MoveSpeed, 5.0f),
                6.05f, 1e-5f);
}

// A negative purchase count (a damaged save) reads as none bought, said once,
// instead of asking for prices that do not exist on every query.
TEST_F(UpgradeTest, ANegativeSavedCountIsReadAsNoneWithOneLine) {
    CollectableMap saved;
    saved[InventoryType::Upgrade].Set(SPEED, -5);
    saved[InventoryType::Upgrade].Set(CAPACITY, 1);
    DataService::GetData().Collectable = saved;
    Log::Clear();
    EXPECT_EQ(M().GetUpgradeLevel(SPEED), 1);
    EXPECT_EQ(M().GetUpgradeLevel(CAPACITY), 2);
    // Repeats the first query on purpose: a warning given per query would make the count below 2.
    EXPECT_EQ(M().GetUpgradeLevel(SPEED), 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    // The warning quotes the raw -5, so the damaged value can be recognised in the log.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "upgrade " + std::to_string(SPEED) + " bought -5 times"));
}

TEST_F(UpgradeTest, AGlobalTimedUpgradeLastsUntilItsEndAndRaisesNothing) {
    int events = 0;
    EventService::Instance()->OnDeletedStaffBuff.Subscribe(&M(), [&](CharacterType) { ++events; });
    // Lends two purchases' worth for one second: 3 x 2 x 2 = 12 for tailors, while the shopping
    // staff keep their 3.
    M().AddTimedUpgrade(TAILOR, 2, 1.0f);
    auto tailor = [&] {
        return M().GetUpgradedValue(nullptr, PoolType::TailorStaff, CharacterDataType::MoveSpeed, 3.0f);
    };
    EXPECT_FLOAT_EQ(tailor(), 12.0f);
    EXPECT_FLOAT_EQ(
        M().GetUpgradedValue(nullptr, PoolType::ShoppingStaff, CharacterDataType::MoveSpeed, 3.0f), 3.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(tailor(), 12.0f);
    // 1.5 s have now passed, beyond the one-second end; the check before it, at 0.5 s, lay inside.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(tailor(), 3.0f);
    // Comes after a value read because, as the personal case below shows, that is when an ended
    // upgrade is noticed.
    EXPECT_TRUE(M().TimedUpgrades().empty());
    // The buff-ended event names a character type and belongs to personal upgrades; the end of a
    // global one stays silent.
    EXPECT_EQ(events, 0);
}

TEST_F(UpgradeTest, APersonalTimedUpgradeServesOneCharacterAndAnnouncesItsEnd) {
    CharacterData data;
    data.Pool = PoolType::ShoppingStaff;
    data.Type = CharacterType::ShoppingStaff;
    // Both characters share one data object, so pool and type are equal and nothing but the
    // character itself can tell who owns the upgrade.
    BasicCharacterController* mine = Character(data);
    BasicCharacterController* other = Character(data);
    std::vector<CharacterType> ended;
    EventService::Instance()->OnDeletedStaffBuff.Subscribe(&M(),
                                                           [&](CharacterType t) { ended.push_back(t); });
    M().AddUpgradeToCharacter(mine, SPEED, 2, 1.0f);
    EXPECT_TRUE(M().HasTimedUpgrade(mine));
    EXPECT_FALSE(M().HasTimedUpgrade(other));
    EXPECT_NEAR(M().GetUpgradedValue(mine, PoolType::ShoppingStaff, CharacterDataType::MoveSpeed, 5.0f),
                6.05f, 1e-5f);
    EXPECT_FLOAT_EQ(M().GetUpgradedValue(other, PoolType::ShoppingStaff, CharacterDataType::MoveSpeed, 5.0f),
                    5.0f);
    Seconds(1.5f);
    EXPECT_TRUE(M().HasTimedUpgrade(mine)) << "expiry is noticed by the next value read";
    // This read drops the ended upgrade and raises the event checked next; with no read, the
    // character would go on counting as boosted.
    EXPECT_FLOAT_EQ(M().GetUpgradedValue(mine, PoolType::ShoppingStaff, CharacterDataType::MoveSpeed, 5.0f),
                    5.0f);
    EXPECT_EQ(ended, std::vector<CharacterType>{CharacterType::ShoppingStaff});
    M().AddUpgradeToCharacter(mine, SPEED, 1, 10.0f);
    // Removal by hand takes effect at once: no time passes and no value is read before the check.
    M().RemoveUpgradeToCharacter(mine);
    EXPECT_FALSE(M().HasTimedUpgrade(mine));
}

// One remote document and what it should lead to. A firstPrice of 10 means that the authored price
// was kept.
struct RemoteCase {
    const char* name;
    const char* document;  // nullptr: no remote value
    int firstPrice;        // PricesWitoutAd of the first purchase afterwards
    bool logsRejection;
};

TEST_F(UpgradeTest, RemotePricesAreTakenOnlyWhenComplete) {
    // Three rows are rejected with a log line, all naming the known upgrade 1: an empty price
    // list, no price list, and a negative price. An empty document, an unknown id and text that is
    // not JSON also keep the authored 10, but without that line.
    const RemoteCase cases[] = {
        {"no document", nullptr, 10, false},
        {"valid",
         R"({"List":[{"Id":1,"UpgradePrices":[{"PricesWithAd":1,"PricesWitoutAd":7},{"PricesWithAd":2,"PricesWitoutAd":9}]}]})",
         7, false},
        {"zero is a price", R"({"List":[{"Id":1,"UpgradePrices":[{"PricesWithAd":0,"PricesWitoutAd":0}]}]})",
         0, false},
        {"empty list", R"({"List":[]})", 10, false},
        {"item without prices", R"({"List":[{"Id":1,"UpgradePrices":[]}]})", 10, true},
        {"item with no price key", R"({"List":[{"Id":1}]})", 10, true},
        {"negative price", R"({"List":[{"Id":1,"UpgradePrices":[{"PricesWithAd":5,"PricesWitoutAd":-3}]}]})",
         10, true},
        {"unknown id", R"({"List":[{"Id":42,"UpgradePrices":[{"PricesWithAd":1,"PricesWitoutAd":1}]}]})", 10,
         false},
        {"not json", "{oops", 10, false},
    };
    for (const RemoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the old manager goes first, then the authored prices and the remote
        // document are laid out, and M() further down makes a new manager that meets both.
        Object::Destroy(M().gameObject());
        Frames(1);
        Resources::ClearCache();
        UpgradeItem speed;
        speed.Id = SPEED;
        speed.Level = -1;
        speed.Prices = {{5, 10}, {10, 20}};
        Collection().Items = {speed};
        // Keeps the previous row's document from being read again when the row sets none.
        RemoteConfigStore::Clear();
        if (c.document) RemoteConfigStore::Set("Upgrades", c.document);
        Log::Clear();
        EXPECT_EQ(M().GetPriceById(SPEED).PricesWitoutAd, c.firstPrice);
        bool rejected = false;
        for (const auto& line : Log::Lines())
            if (line.text.find("keeping the authored ones") != std::string::npos) rejected = true;
        EXPECT_EQ(rejected, c.logsRejection);
    }
}

// A roster the test fills by hand. It holds plain pointers and owns neither the characters nor
// their game objects.
class FakeRoster : public IStaffRoster {
public:
    struct Worker {
        ICharacterController* cc;
        bool extra;
    };
    std::vector<Worker> workers;
    int WorkerCount() const override { return static_cast<int>(workers.size()); }
    ICharacterController* WorkerAt(int i) const override { return workers[static_cast<std::size_t>(i)].cc; }
    bool IsExtraWorker(int i) const override { return workers[static_cast<std::size_t>(i)].extra; }
};

TEST_F(UpgradeTest, StaffQueriesCountRegularWorkersByBuff) {
    // With no roster set, the queries answer "none" instead of failing.
    EXPECT_FALSE(M().HasAnyStaffUnBuffByType(CharacterType::ShoppingStaff)) << "no roster yet";
    EXPECT_EQ(M().GetBoostedStaffCountWCharacterType(CharacterType::ShoppingStaff), 0);
    CharacterData shopper;
    shopper.Pool = PoolType::ShoppingStaff;
    shopper.Type = CharacterType::ShoppingStaff;
    CharacterData cashier;
    cashier.Pool = PoolType::CashierStaff;
    cashier.Type = CharacterType::CashierStaff;
    FakeRoster roster;
    BasicCharacterController* a = Character(shopper);
    BasicCharacterController* b = Character(shopper);
    BasicCharacterController* extra = Character(shopper);
    // Two regular shoppers, one extra shopper and a cashier. The extra one is boosted below but
    // must not be counted: with a and extra boosted the count is 1, and b still makes "any without
    // a buff" true.
    roster.workers = {{a, false}, {b, false}, {extra, true}, {Character(cashier), false}};
    M().SetStaffRoster(&roster);
    M().AddUpgradeToCharacter(a, SPEED, 1, 10.0f);
    M().AddUpgradeToCharacter(extra, SPEED, 1, 10.0f);
    EXPECT_TRUE(M().HasAnyStaffUnBuffByType(CharacterType::ShoppingStaff));
    EXPECT_EQ(M().GetBoostedStaffCountWCharacterType(CharacterType::ShoppingStaff), 1);
    M().AddUpgradeToCharacter(b, SPEED, 1, 10.0f);
    EXPECT_FALSE(M().HasAnyStaffUnBuffByType(CharacterType::ShoppingStaff));
    EXPECT_EQ(M().GetBoostedStaffCountWCharacterType(CharacterType::ShoppingStaff), 2);
    EXPECT_TRUE(M().HasAnyStaffUnBuffByType(CharacterType::CashierStaff));
    // The roster is a local of this test, so the manager must let go of its address before it is
    // destroyed.
    M().SetStaffRoster(nullptr);
}

TEST_F(UpgradeTest, ShippedCollectionOffersRisingStaffPrices) {
    // The fixture has put its own upgrades into the cached collection; dropping it makes the next
    // load read the shipped one.
    Resources::ClearCache();
    UpgradeCollection* shipped = Resources::Load<UpgradeCollection>(UpgradeCollection::PATH);
    ASSERT_NE(shipped, nullptr);
    ASSERT_FALSE(shipped->Items.empty());
    for (const UpgradeItem& item : shipped->Items) {
        SCOPED_TRACE(item.Name);
        EXPECT_TRUE(item.Pool == PoolType::ShoppingStaff || item.Pool == PoolType::CashierStaff ||
                    item.Pool == PoolType::TailorStaff);
        ASSERT_FALSE(item.Prices.empty());
        // Starts at the second price to compare each with the one before it; equal neighbours fail
        // too.
        for (std::size_t i = 1; i < item.Prices.size(); ++i)
            EXPECT_GT(item.Prices[i].PricesWitoutAd, item.Prices[i - 1].PricesWitoutAd);
    }
}

// ---- buying on the real first floor ----

// One hired shop worker, built on the real staff data, for the camera to show.
class OneShopWorker : public IStaffRoster {
public:
    OneShopWorker() {
        GameObject* go = GameObject::Create("ShoppingStaff");
        go->transform()->SetPosition({6, 0, 4});
        worker = go->AddComponent<BasicCharacterController>();
        worker->SetCharacterData(Resources::Load<CharacterData>("Characters/ShoppingStaffData"));
    }
    // Reports exactly one regular worker, which is why WorkerAt can ignore its index.
    int WorkerCount() const override { return 1; }
    ICharacterController* WorkerAt(int) const override { return worker; }
    bool IsExtraWorker(int) const override { return false; }
    BasicCharacterController* worker = nullptr;
};

// One purchase attempt on the real floor: the balance and price going in, and the coins, bales and
// camera behaviour expected afterwards.
struct PurchaseCase {
    const char* name;
    int coins;  // saved balance: whole bales on her back, the rest loose
    int upgradeId;
    bool withAdPrice;
    int price;  // as authored; checked against the collection
    bool bought;
    int coinsAfter;
    int balesAfter;
    bool showsWorker;  // the hired worker is of the upgrade's kind
};

// GoogleTest finds this by its name and prints the case's title in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

// FloorTest is already a fixture class, so the parameter is added through the interface rather
// than by deriving from TestWithParam.
class UpgradePurchaseTest : public FloorTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(UpgradePurchaseTest, ThePriceIsTakenWholeBeforeAnythingIsRecorded) {
    const PurchaseCase& c = GetParam();
    // Remote prices, as a live setting may give them: not always whole bales, so
    // the change a bale leaves shows. The floor and the rest are the shipped ones.
    RemoteConfigStore::Set(UpgradeManager::REMOTE_KEY, R"({"List":[
        {"Id":1,"UpgradePrices":[{"PricesWithAd":30,"PricesWitoutAd":60},{"PricesWithAd":50,"PricesWitoutAd":100}]},
        {"Id":3,"UpgradePrices":[{"PricesWithAd":35,"PricesWitoutAd":70},{"PricesWithAd":55,"PricesWitoutAd":110}]},
        {"Id":11,"UpgradePrices":[{"PricesWithAd":30,"PricesWitoutAd":60},{"PricesWithAd":50,"PricesWitoutAd":100}]}]})");
    // Doubled braces are fmt's escape for single ones; only the lone pair takes the coins. The
    // save must be stored before Boot, which starts the floor from it.
    StoreSave(fmt::format(R"({{"Currency":{{"Coin":{}}},"Unlock":{{"TutorialStep":[0,1,2,3,4]}}}})", c.coins)
                  .c_str());
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* carry = player->GetComponent<CarryController>();
    // Whole bales only: 257 coins make 25 bales with 7 coins loose, 59 make 5 with 9 loose.
    ASSERT_EQ(carry->GetCountByCarryPointType(CarryPointType::Back), c.coins / 10) << "10 coins a bale";

    UpgradeManager& upgrades = *UpgradeManager::Instance();
    OneShopWorker staff;
    upgrades.SetStaffRoster(&staff);
    const UpgradeItem* item = upgrades.GetUpgradeItemById(c.upgradeId);
    ASSERT_NE(item, nullptr);
    const UpgradePrices next = upgrades.GetPrice(*item);
    ASSERT_EQ(c.withAdPrice ? next.PricesWithAd : next.PricesWitoutAd, c.price)
        << "the remote prices were not taken";
    // A copy, not a reference, so that after a refusal it can still be compared with what the save
    // holds then.
    std::optional<CollectableMap> savedBefore = DataService::GetData().Collectable;
    int announced = 0;
    upgrades.OnUpgraded.Subscribe(&upgrades, [&](const UpgradeItem&, int, int) { ++announced; });
    std::vector<ICharacterController*> shown;
    upgrades.OnShowCharacter.Subscribe(&upgrades,
                                       [&](ICharacterController* cc, float) { shown.push_back(cc); });
    // Clears what booting logged, so that the counts below belong to the purchase alone.
    Log::Clear();

    // 257 - 60 takes six bales and leaves 19. 47 - 35 takes three bales and 5 of the 7 loose
    // coins, leaving one bale and 2 coins. 40 - 35 has nothing loose, so the fourth bale is broken
    // and 5 coins come back as change.
    EXPECT_EQ(upgrades.Upgrade(c.upgradeId, c.price), c.bought);
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin), c.coinsAfter);
    EXPECT_EQ(carry->GetCountByCarryPointType(CarryPointType::Back), c.balesAfter);
    const auto& events = AnalyticsManager::Instance()->SentEvents();
    if (c.bought) {
        EXPECT_EQ(upgrades.GetUpgradeLevel(c.upgradeId), 2);
        const auto& saved = DataService::GetData().Collectable;
        ASSERT_TRUE(saved.has_value());
        const OrderedMap<int, int>* bought = saved->Find(InventoryType::Upgrade);
        ASSERT_NE(bought, nullptr);
        EXPECT_EQ(*bought->Find(c.upgradeId), 1);
        EXPECT_EQ(announced, 1);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Name, "UpgradeStaff");
        AnalyticsParameters expected;
        // The event maps the upgrade's name to the number bought and its id, as text, to the id
        // itself.
        expected.Set(item->Name, 1.0f);
        expected.Set(std::to_string(c.upgradeId), static_cast<float>(c.upgradeId));
        EXPECT_EQ(events[0].Parameters, expected);
    } else {
        // With 59 coins against a price of 60 the purchase is refused whole: no part payment, and
        // the five bales stay on her back.
        EXPECT_EQ(upgrades.GetUpgradeLevel(c.upgradeId), 1);
        EXPECT_EQ(DataService::GetData().Collectable, savedBefore) << "nothing saved";
        EXPECT_EQ(announced, 0);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "being short of coins is no error";
        // A station retries while she stands there: the reason is said once.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(upgrades.Upgrade(c.upgradeId, c.price));
        int said = 0;
        for (const LogLine& line : Log::Lines())
            if (line.text.find("coins, the player has") != std::string::npos) ++said;
        // Four refusals have happened since the log was cleared, the first attempt and three
        // retries, and they share one line.
        EXPECT_EQ(said, 1);
    }

    Camera* cam = CameraManager::Instance()->GetCurrentCamera();
    ASSERT_NE(cam, nullptr);
    Transform* target = cam->GetComponent<CameraController>()->TargetObject.Get();
    // Both conditions are needed: the rows short of coins also have a fitting worker, but a
    // refused purchase must not move the camera.
    if (c.showsWorker && c.bought) {
        EXPECT_EQ(shown, std::vector<ICharacterController*>{staff.worker});
        EXPECT_EQ(target, staff.worker->transform()) << "the camera goes to the upgraded worker";
    } else {
        // Also reached by the cashier upgrade, which is bought although no cashier is hired:
        // nobody is shown and the camera stays on the player.
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(target, player->transform());
    }
    // The roster lives on this test's stack, so the manager must not keep its address.
    upgrades.SetStaffRoster(nullptr);
}

// Remote prices (above): Staff Speed 60 (30 after an ad), Staff Handling 70
// (35 after an ad), Cashier Speed 60; nobody but one shop worker is hired.
INSTANTIATE_TEST_SUITE_P(
    RealFloor, UpgradePurchaseTest,
    ::testing::Values(PurchaseCase{"bales only", 257, 1, false, 60, true, 197, 19, true},
                      PurchaseCase{"bales then loose coin", 47, 3, true, 35, true, 12, 1, true},
                      PurchaseCase{"a bale broken for the change", 40, 3, true, 35, true, 5, 0, true},
                      PurchaseCase{"short of coins", 59, 1, false, 60, false, 59, 5, true},
                      PurchaseCase{"short of bales", 0, 1, true, 30, false, 0, 0, true},
                      PurchaseCase{"no cashier hired to show", 257, 11, false, 60, true, 197, 19, false}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "bales only" becomes
        // "bales_only". Titles must still differ after that change, since test names have to be
        // unique.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace tt::test
