#include "core/configuration_service.h"

#include <fmt/format.h>

#include "engine/resources.h"

namespace tt {

namespace {
struct ConfigState {
    bool attempted = false;
    bool loaded = false;
    GameConfigurations record;
};
ConfigState& S() {
    static ConfigState s;
    return s;
}
void EnsureLoaded() {
    ConfigState& s = S();
    if (s.attempted) return;
    s.attempted = true;
    if (const GameConfigurations* asset = Resources::Load<GameConfigurations>(ConfigurationService::PATH)) {
        s.record = *asset;
        s.loaded = true;
    }
}
}  // namespace

const GameConfigurations& ConfigurationService::Configurations() { return Mutable(); }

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
    if (c.MoneyPerOneBale <= 0) {
        reason = fmt::format("{}: $.MoneyPerOneBale: must be above 0 (is {}); every money bale would be worthless",
                             Resources::FileNameOf(PATH), c.MoneyPerOneBale);
        return false;
    }
    return true;
}

void ConfigurationService::ResetForTests() { S() = ConfigState{}; }

}  // namespace tt
