// AutoplaySession: what --autoplay adds to a run. After every frame it puts
// an AutopilotBrain on the player (again after each level load, which spawns
// her anew) and keeps the run's tallies for the progress and summary lines:
// coins earned, customers served, tiles bought, tutorial steps, items the
// player stocked and picked up, products sewn and finished products stocked. Made by a front end after
// BootGame and kept for the whole run; destroy it before the World. Call AfterFrame between frames.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "economy/money_ledger.h"
#include "engine/object.h"

namespace tt {
class AutopilotBrain;
class CarryController;
}  // namespace tt

namespace tt::app {

struct AutoplayStats {
    long coinsEarned = 0;
    int customersServed = 0;
    int tilesBought = 0;
    int tutorialSteps = 0;
    int itemsStocked = 0;
    int itemsPickedUp = 0;
    int productsSewn = 0;
    int productsStocked = 0;
    // Customers who walked in, items they paid for; staff hired.
    int customersSpawned = 0;
    int itemsSold = 0;
    int staffHired = 0;
    // Frenzies offered on the balloon and applied after the ad, by kind (Tailor, Customer).
    std::array<int, 2> frenziesOffered{};
    std::array<int, 2> frenziesApplied{};
    // Coins earned by source and spent by kind in this run (the money ledger).
    std::array<std::int64_t, MoneyLedger::SOURCE_COUNT> incomeBySource{};
    std::array<std::int64_t, MoneyLedger::KIND_COUNT> spendingByKind{};
    // Arcade readers who played at least one ticket and left; coins they paid into the
    // arcade piles (collected or not; what the player collects counts in incomeBySource).
    int readersServed = 0;
    long arcadeCoinsPaid = 0;
};

// The first time the run reached something: "tile:N", "hire:ID", "upgrade:ID", "level:N".
struct AutoplayMilestone {
    std::string name;
    double seconds = 0.0;
};

// What the run did on one floor (keyed by its level id).
struct AutoplayLevelTally {
    double seconds = 0.0;
    long coinsEarned = 0;
    int customersServed = 0;
    int tilesBought = 0;
};

class AutoplaySession {
public:
    // Frames without a player between two looks for one.
    static constexpr int PLAYER_SEARCH_EVERY_FRAMES = 15;

    // The money ledger counts from zero for the run.
    AutoplaySession();
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    void AfterFrame();
    AutoplayStats Stats() const;
    // Simulated seconds from the session's first frame to the first tile bought
    // and to the end of the tutorial chain in this run; -1 until they happen.
    double FirstTileSeconds() const { return firstTileSeconds; }
    double TutorialDoneSeconds() const { return tutorialDoneSeconds; }
    // Per floor played, in level id order; the highest level id played.
    const std::map<int, AutoplayLevelTally>& Levels() const { return levels; }
    int MaxLevel() const { return maxLevel; }
    // Staff ids hired in this run, in hire order; levels bought per upgrade id.
    const std::vector<int>& Hires() const { return hires; }
    const std::map<int, int>& UpgradeLevelsBought() const { return upgradeLevelsBought; }
    // Everything first reached in this run, in the order it happened.
    const std::vector<AutoplayMilestone>& FirstReached() const { return firstReached; }
    // Every level of the collection: simulated seconds when its last tile was
    // bought, -1 while some tile is left (or the level was never played).
    const std::vector<std::pair<int, double>>& LevelCompleteSeconds() const { return levelComplete; }
    // The longest stretch without a customer served while the floor had
    // makeup desks and stocked shelves (simulated seconds, whole seconds).
    double LongestNoSaleSeconds() const { return longestNoSale; }
    // Coins lying in the tills of the loaded floor, not yet collected.
    static long CoinsWaitingAtTills();
    // The autopilot of the player now (null between levels).
    AutopilotBrain* Autopilot() const { return autopilot.Get(); }

private:
    void Subscribe();
    void Attach();
    void SampleCarry();
    void SampleMachines();
    void SampleMilestones();
    void SampleLevel();
    // Coins collected in play since the last frame, as the money ledger counts them.
    void SampleEarnings();
    AutoplayLevelTally* Tally();
    // Once a simulated second: what was first reached, floors completed, time without a sale.
    void SampleProgress(double now);
    void Reach(std::string name, double now);

    std::map<int, AutoplayLevelTally> levels;
    int currentLevel = 0;
    int maxLevel = 0;
    double lastLevelSample = -1.0;
    int tilesSeen = -1;
    Ref<AutopilotBrain> autopilot;
    Ref<CarryController> carry;
    int framesToSearch = 0;
    bool subscribed = false;
    std::uint32_t servedSubscription = 0;
    std::uint32_t spawnedSubscription = 0;
    std::uint32_t unlockSubscription = 0;
    std::uint32_t upgradeSubscription = 0;
    std::vector<int> hires;
    std::map<int, int> upgradeLevelsBought;
    std::uint32_t readerSubscription = 0;
    std::uint32_t arcadeSubscription = 0;
    int readersServed = 0;
    long arcadeCoinsPaid = 0;
    long coinsEarned = 0;
    std::int64_t ledgerEarnedSeen = -1;
    int customersServed = 0;
    int customersSpawned = 0;
    int itemsSold = 0;
    int tilesAtStart = -1;
    int staffAtStart = -1;
    double startSeconds = -1.0;
    double firstTileSeconds = -1.0;
    double tutorialDoneSeconds = -1.0;
    double nextProgressSample = 0.0;
    std::vector<AutoplayMilestone> firstReached;
    std::vector<std::pair<int, double>> levelComplete;
    std::vector<int> seenTiles;
    std::vector<int> seenStaff;
    std::vector<int> seenUpgrades;
    int seenLevel = 0;
    int servedAtLastSample = 0;
    double noSale = 0.0;
    double longestNoSale = 0.0;
    // A game that starts with the chain done has no chain to time.
    bool tutorialDoneAtStart = false;
    // Counters of earlier players (before a level load) plus the live one's last reading.
    int stockedBefore = 0;
    int pickedUpBefore = 0;
    int stockedNow = 0;
    int pickedUpNow = 0;
    int productsStockedBefore = 0;
    int productsStockedNow = 0;
    int sewnBefore = 0;
    int sewnNow = 0;
};

}  // namespace tt::app
