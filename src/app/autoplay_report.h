// AutoplayReport: the JSON record of a headless autoplay run (--report FILE),
// the contract every measurement of progress reads. It holds the run's totals
// and one sample per simulated minute. Field names are stable: add fields,
// never rename or drop one. Filled by the headless front end as the run goes
// and written once at its end.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay_session.h"
#include "services/ad_outcome.h"

namespace tt::app {

struct AutoplayMinute {
    int minute = 0;
    int coins = 0;
    int levelId = 0;
    AutoplayStats stats;
    long liveObjects = 0;          // scene objects in the world: what the run keeps growing
    long coinsWaiting = 0;         // coins lying uncollected in the floor's tills
    double wallSeconds = 0.0;      // wall time this minute took
    double worstFrameMs = 0.0;     // its longest frame, wall milliseconds
    double cpuSeconds = 0.0;       // processor time of the game's thread this minute
    double worstFrameCpuMs = 0.0;  // its costliest frame in that time, milliseconds
};

struct AutoplayReport {
    std::uint64_t seed = 1;
    long frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    double framesPerWallSecond = 0.0;
    int coins = 0;    // the balance at the end
    int levelId = 0;  // the active level at the end
    long peakRssKb = 0;
    long liveObjects = 0;          // scene objects in the world at the end
    double worstFrameMs = 0.0;     // the longest frame of the run, wall milliseconds
    double worstFrameCpuMs = 0.0;  // its costliest in processor time of the game's thread
    // Simulated seconds per wall second, and the wandering shoppers --crowd added.
    double realTimeMultiple = 0.0;
    int crowd = 0;
    // Simulated seconds to the first tile bought and to the tutorial's end; -1: not in this run.
    double firstTileSeconds = -1.0;
    double tutorialDoneSeconds = -1.0;
    AutoplayStats totals;
    // Staff ids hired in the run, in hire order; levels bought per upgrade id.
    std::vector<int> hires;
    std::map<int, int> upgradeLevelsBought;
    std::vector<AutoplayMilestone> firstReached;
    std::vector<std::pair<int, double>> levelCompleteSeconds;
    double longestNoSaleSeconds = 0.0;
    AdTally ads;  // advertisements by kind and outcome
    std::vector<AutoplayMinute> minutes;
    // The highest level id played, and what the run did on each floor.
    int maxLevel = 0;
    std::map<int, AutoplayLevelTally> levels;
};

// The process's peak resident memory in KiB (0 where the system cannot tell).
long PeakRssKb();

// Writes the report as JSON (to a temporary file renamed over path, so a
// reader never sees half a report). False with a reason on failure.
bool WriteAutoplayReport(const std::string& path, const AutoplayReport& report, std::string& error);

}  // namespace tt::app
