// OfflineIncome: the money a level's main cash register earned while the game
// was closed, and the timestamp it is measured from (the saved game's
// Collectable map, OfflineData entry level id x 100 + 1). Time is taken in
// 64 bits and clamped, so a clock set back or a stamp near the 32-bit limit
// never yields negative periods or bales. Static; main thread, any phase.
#pragma once
#include <cstdint>
#include <optional>

namespace tt {

struct OfflineIncomeRules {
    int periodMinutes = 5;
    int balesPerPeriodPerMachine = 1;
    int maxBalesPerMachine = 50;
};

class OfflineIncome {
public:
    // Whole periods between the two stamps; 0 when the clock went back or the period is not positive.
    static std::int64_t Periods(std::int64_t savedTimestamp, std::int64_t now, int periodMinutes);
    // min(machines x per-period x periods, machines x cap), never negative.
    static int Bales(std::int64_t savedTimestamp, std::int64_t now, int machines,
                     const OfflineIncomeRules& rules);
    // The game configuration's rules.
    static OfflineIncomeRules ConfiguredRules();

    // The stamp of a level's main register, or nothing on a first run.
    static std::optional<std::int64_t> ReadTimestamp(int levelId);
    // The latest stamp of any floor: when the saved game was last left.
    static std::optional<std::int64_t> LatestTimestamp();
    // Creates the Collectable map and its OfflineData entry when missing.
    static void WriteTimestamp(int levelId, std::int64_t timestamp);
};

}  // namespace tt
