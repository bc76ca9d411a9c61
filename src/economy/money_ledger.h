// MoneyLedger: running totals of the coins the store earned, by where they
// came from, and of the coins the player spent, by what she bought. Kept for
// the autoplay report and the economy report, never saved: it counts what
// happened in this run. Static like the balance itself; stations add to it
// where they announce a collection or take a payment. Main thread only.
#pragma once
#include <array>
#include <cstdint>

namespace tt {

// Where earned coins came from. Offline counts the bales placed in a till for
// time away; they are counted again at the till when she collects them.
enum class EarnSource : std::int32_t { Till, Vending, Atm, TipBox, Offline, Reward, Arcade, COUNT };
// What spent coins paid for.
enum class SpendKind : std::int32_t { Tile, Hire, Upgrade, Supply, VendingUpgrade, Other, COUNT };

class MoneyLedger {
public:
    static constexpr int SOURCE_COUNT = static_cast<int>(EarnSource::COUNT);
    static constexpr int KIND_COUNT = static_cast<int>(SpendKind::COUNT);

    static void Earned(EarnSource source, std::int64_t coins);
    static void Spent(SpendKind kind, std::int64_t coins);
    static std::int64_t EarnedFrom(EarnSource source);
    static std::int64_t SpentOn(SpendKind kind);
    // The report's field names: "till", "vending", "atm", "tip_box", "offline", "rewards", "arcade";
    // "tiles", "hires", "upgrades", "supplies", "vending_upgrades", "other".
    static const char* Name(EarnSource source);
    static const char* Name(SpendKind kind);
    // Back to zero (a new run, a test).
    static void Reset();

private:
    static std::array<std::int64_t, SOURCE_COUNT> earned;
    static std::array<std::int64_t, KIND_COUNT> spent;
};

}  // namespace tt
