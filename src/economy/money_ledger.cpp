/*
 * Adds up earned and spent coins in two static arrays with one slot per enum value. Adding,
 * reading and naming all pass through IndexOf, so a value outside the enum's range is ignored,
 * reads as 0 or is named "unknown" instead of reaching past an array.
 */
#include "economy/money_ledger.h"

namespace tt {

std::array<std::int64_t, MoneyLedger::SOURCE_COUNT> MoneyLedger::earned{};
std::array<std::int64_t, MoneyLedger::KIND_COUNT> MoneyLedger::spent{};

namespace {

// Gives the slot of an enum value, or -1 when it is outside 0 to count - 1; COUNT itself is
// therefore rejected.
template <typename E>
int IndexOf(E e, int count) {
    const int i = static_cast<int>(e);
    return i >= 0 && i < count ? i : -1;
}

}  // namespace

void MoneyLedger::Earned(EarnSource source, std::int64_t coins) {
    const int i = IndexOf(source, SOURCE_COUNT);
    // Zero and negative amounts are skipped, so a refund passed as negative coins does not lower
    // the total.
    if (i >= 0 && coins > 0) earned[static_cast<std::size_t>(i)] += coins;
}

void MoneyLedger::Spent(SpendKind kind, std::int64_t coins) {
    const int i = IndexOf(kind, KIND_COUNT);
    if (i >= 0 && coins > 0) spent[static_cast<std::size_t>(i)] += coins;
}

std::int64_t MoneyLedger::EarnedFrom(EarnSource source) {
    const int i = IndexOf(source, SOURCE_COUNT);
    return i >= 0 ? earned[static_cast<std::size_t>(i)] : 0;
}

std::int64_t MoneyLedger::SpentOn(SpendKind kind) {
    const int i = IndexOf(kind, KIND_COUNT);
    return i >= 0 ? spent[static_cast<std::size_t>(i)] : 0;
}

const char* MoneyLedger::Name(EarnSource source) {
    // The order must follow EarnSource, since the enum value is the index. The array is sized by
    // COUNT, so a new source without a name here would compile and return a null pointer.
    static constexpr const char* NAMES[SOURCE_COUNT] = {"till",    "vending", "atm",   "tip_box",
                                                        "offline", "rewards", "arcade"};
    const int i = IndexOf(source, SOURCE_COUNT);
    return i >= 0 ? NAMES[i] : "unknown";
}

const char* MoneyLedger::Name(SpendKind kind) {
    // Tied to the order of SpendKind in the same way.
    static constexpr const char* NAMES[KIND_COUNT] = {
        "tiles", "hires", "upgrades", "supplies", "vending_upgrades", "other"};
    const int i = IndexOf(kind, KIND_COUNT);
    return i >= 0 ? NAMES[i] : "unknown";
}

void MoneyLedger::Reset() {
    earned.fill(0);
    spent.fill(0);
}

}  // namespace tt
