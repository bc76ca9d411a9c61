/*
 * Turns unlocks and finished tutorial steps into named events for SessionRecording. A moment
 * reported by the game is not sent directly: SmartlookEvent unlocks it in the UnlockManager, and
 * the OnUnlock signal that comes back here looks up its name and sends it. The unlock list thus
 * decides whether a moment is new. Start makes both subscriptions, so an unlock raised before it
 * runs sends no name.
 */
#include "services/smartlook_starter.h"

#include "core/configuration_service.h"
#include "economy/unlock_manager.h"
#include "services/service_settings.h"
#include "services/session_recording.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(SmartlookStarter)

SmartlookStarter::SmartlookStarter()
    : events{{SmartLookEvent::CosmeticPickup, "CosmeticPickup"},
             {SmartLookEvent::CosmeticDrop, "CosmeticDrop"},
             {SmartLookEvent::CosmeticMoneyPickup, "CosmeticMoneyPickup"},
             {SmartLookEvent::T2ShirtSew, "T2ShirtSew"},
             {SmartLookEvent::T2ShirtPickup, "T2ShirtPickup"},
             {SmartLookEvent::T2ShirtDrop, "T2ShirtDrop"},
             {SmartLookEvent::VendingMachineUpgrade, "VendingMachineUpgrade"},
             {SmartLookEvent::VendingMachineMoneyPickup, "VendingMachinePickup"},
             {SmartLookEvent::ATMMoneyPickup, "ATMPickup"},
             {SmartLookEvent::FillSupply, "FillSupply"}} {}

void SmartlookStarter::Start() {
    SessionRecordingOptions options;
    options.FrameRate = 2;
    options.ApiKey = ServiceSettings::Current().SmartlookApiKey;
    SessionRecording::Setup(options);
    Listen(TutorialManager::Instance()->OnTutorialComplete,
           [this](TutorialType t) { OnTutorialComplete(t); });
    Listen(UnlockManager::Instance()->OnUnlock, [this](InventoryType type, int id) { OnUnlock(type, id); });
}

void SmartlookStarter::SmartlookEvent(SmartLookEvent smartLookEvent) {
    UnlockManager::Instance()->Unlock(InventoryType::SmartlookEvent, static_cast<int>(smartLookEvent));
}

void SmartlookStarter::Report(SmartLookEvent smartLookEvent) {
    if (IsAvailable()) Instance()->SmartlookEvent(smartLookEvent);
}

void SmartlookStarter::CustomEvent(std::string_view name) {
    SessionRecording::CustomEvent(name);
}

std::string_view SmartlookStarter::EventName(SmartLookEvent smartLookEvent) const {
    auto it = events.find(smartLookEvent);
    // The view points into the map's own string; it stays valid while this component lives,
    // because the map is filled only in the constructor.
    return it == events.end() ? std::string_view{} : std::string_view(it->second);
}

void SmartlookStarter::OnUnlock(InventoryType type, int id) {
    if (type == InventoryType::SmartlookEvent) {
        // The id is cast back unchecked, so a number without a map entry gives an empty name and
        // sends nothing.
        if (std::string_view name = EventName(static_cast<SmartLookEvent>(id)); !name.empty())
            SessionRecording::CustomEvent(name);
        return;
    }
    if (type != InventoryType::ExpendTile) return;
    // The loop does not stop at a match: two configured tiles with the same id would each send
    // their name.
    for (const SmartLookTile& tile : ConfigurationService::Configurations().UnlockTiles)
        if (tile.TileId == id && !tile.EventName.empty()) SessionRecording::CustomEvent(tile.EventName);
}

void SmartlookStarter::OnTutorialComplete(TutorialType type) {
    SessionRecording::CustomEvent(EnumName(type));
}

}  // namespace tt
