// Fuzz target: the readers of the stations' saved records (container piles,
// vending machines, the ATM, reward cool-downs, tiles, staff stations). Any
// text is refused with a reason or read into values inside their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "expansion/expendable_save_data.h"
#include "expansion/staff_station_save_data.h"
#include "interactables/atm_interactable.h"
#include "interactables/container_record.h"
#include "interactables/panel_interactable.h"
#include "interactables/vending_save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool muted = (tt::Log::SetMuted(true), true);
    (void)muted;
    tt::Log::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    if (!tt::ParseContainerRecord(text, reason) && reason.empty()) std::abort();
    (void)tt::VendingSaveData::Parse(text, "fuzz_vending");
    (void)tt::ATMInteractable::ParseRecord(text, "fuzz_atm");
    constexpr int WAIT = 240;
    if (auto d = tt::PanelInteractable::ParseRecord(text, "fuzz_panel", WAIT)) {
        if (d->LastGiveMoneyTime < 0 || d->CoolDownFinishTime < 0) std::abort();
        if (d->CoolDownFinishTime > d->LastGiveMoneyTime + WAIT) std::abort();
    }
    reason.clear();
    if (auto d = tt::ExpendableSaveData::Parse(text, reason)) {
        if (d->Cost < 0 || d->Cost > d->BaseCost) std::abort();
    } else if (reason.empty()) {
        std::abort();
    }
    reason.clear();
    if (auto d = tt::StaffStationSaveData::Parse(text, reason)) {
        if (d->Cost < 0) std::abort();
    } else if (reason.empty()) {
        std::abort();
    }
    return 0;
}
