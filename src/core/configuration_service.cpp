/*
 * Holds the game's single configuration record, filled from an asset on first use. Configurations,
 * Mutable, IsLoaded and Validate all go through EnsureLoaded, so none needs a start-up call, and
 * they share one static state. Validate reports the first broken rule as text.
 */
#include "core/configuration_service.h"

#include <fmt/format.h>

#include "engine/resources.h"

namespace tt {

namespace {
struct ConfigState {
    // Kept apart from loaded so that a failed load is not tried again; callers then get a
    // default-constructed record.
    bool attempted = false;
    bool loaded = false;
    GameConfigurations record;
};
ConfigState& S() {
    // Built on the first call, so it can be used even while other statics are being initialised.
    static ConfigState s;
    return s;
}
void EnsureLoaded() {
    ConfigState& s = S();
    if (s.attempted) return;
    s.attempted = true;
    if (const GameConfigurations* asset = Resources::Load<GameConfigurations>(ConfigurationService::PATH)) {
        // This is a copy, so edits made through Mutable do not touch the loaded asset.
        s.record = *asset;
        s.loaded = true;
    }
}
}  // namespace

const GameConfigurations& ConfigurationService::Configurations() {
    return Mutable();
}

GameConfigurations& ConfigurationService::Mutable() {
    EnsureLoaded();
    return S().record;
}

bool ConfigurationService::IsLoaded() {
    EnsureLoaded();
    return S().loaded;
}

bool ConfigurationService::Validate(std::string& reason) {
    if (!IsLoaded()) {
        reason = fmt::format("{}: the configuration asset is missing or broken", Resources::FileNameOf(PATH));
        return false;
    }
    const GameConfigurations& c = S().record;
    const std::string file = Resources::FileNameOf(PATH);
    // Returns false every time, so each check can fill in reason and leave in one statement.
    auto fail = [&](const char* field, double value, const char* rule, const char* why) {
        reason = fmt::format("{}: $.{}: must be {} (is {}); {}", file, field, rule, value, why);
        return false;
    };
    if (c.MoneyPerOneBale <= 0)
        return fail("MoneyPerOneBale", c.MoneyPerOneBale, "above 0", "every money bale would be worthless");
    if (c.maxProductCount < 1)
        return fail("maxProductCount", c.maxProductCount, "at least 1", "customers would wish for nothing");
    if (c.SoundPerMoney <= 0)
        return fail("SoundPerMoney", c.SoundPerMoney, "above 0", "coin sounds are paced by it");
    // Written as a negation so that NaN fails too, which a plain "<= 0" test would let through;
    // the percentage check below does the same.
    if (!(c.CustomerSpawnPeriod > 0.0f))
        return fail("CustomerSpawnPeriod", c.CustomerSpawnPeriod, "above 0",
                    "customers would pour in every frame");
    const struct {
        const char* field;
        double value;
    } percentages[] = {{"goToTablePercentage", c.goToTablePercentage},
                       {"GoToVendingMachinePercentage", c.GoToVendingMachinePercentage},
                       {"oneProductPercentage", static_cast<double>(c.oneProductPercentage)}};
    for (const auto& p : percentages)
        if (!(p.value >= 0.0 && p.value <= 100.0))
            return fail(p.field, p.value, "between 0 and 100", "it is a percentage customers draw against");
    return true;
}

void ConfigurationService::ResetForTests() {
    // Clears attempted as well, so the next access reads the asset again. References handed out
    // earlier stay valid but see the new contents.
    S() = ConfigState{};
}

}  // namespace tt
