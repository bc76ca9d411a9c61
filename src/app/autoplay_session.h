// AutoplaySession: what --autoplay adds to a run. After every frame it puts
// an AutopilotBrain on the player (again after each level load, which spawns
// her anew) and keeps the run's tallies for the progress and summary lines:
// coins earned, customers served, tiles bought, tutorial steps, items the
// player stocked and picked up, products sewn and finished products stocked. Made by a front end after
// BootGame and kept for the whole run; destroy it before the World. Call AfterFrame between frames.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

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
};

class AutoplaySession {
public:
    // Frames without a player between two looks for one.
    static constexpr int PLAYER_SEARCH_EVERY_FRAMES = 15;

    AutoplaySession() = default;
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    void AfterFrame();
    AutoplayStats Stats() const;
    // Simulated seconds from the session's first frame to the first tile bought
    // and to the end of the tutorial chain in this run; -1 until they happen.
    double FirstTileSeconds() const { return firstTileSeconds; }
    double TutorialDoneSeconds() const { return tutorialDoneSeconds; }
    // Staff ids hired in this run, in hire order; levels bought per upgrade id.
    const std::vector<int>& Hires() const { return hires; }
    const std::map<int, int>& UpgradeLevelsBought() const { return upgradeLevelsBought; }
    // The autopilot of the player now (null between levels).
    AutopilotBrain* Autopilot() const { return autopilot.Get(); }

private:
    void Subscribe();
    void Attach();
    void SampleCarry();
    void SampleMachines();
    void SampleMilestones();

    Ref<AutopilotBrain> autopilot;
    Ref<CarryController> carry;
    int framesToSearch = 0;
    bool subscribed = false;
    std::uint32_t earnSubscription = 0;
    std::uint32_t servedSubscription = 0;
    std::uint32_t spawnedSubscription = 0;
    std::uint32_t unlockSubscription = 0;
    std::uint32_t upgradeSubscription = 0;
    std::vector<int> hires;
    std::map<int, int> upgradeLevelsBought;
    long coinsEarned = 0;
    int customersServed = 0;
    int customersSpawned = 0;
    int itemsSold = 0;
    int tilesAtStart = -1;
    int staffAtStart = -1;
    double startSeconds = -1.0;
    double firstTileSeconds = -1.0;
    double tutorialDoneSeconds = -1.0;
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
