/*
 * Tracks the station panel opened last and the pairs of station and interactor that may not open
 * theirs again yet. Show, MayOpen and Update begin with Refresh, so a panel closed elsewhere is
 * noticed before they decide anything. Closed turns a close into a hold while the interactor is
 * still in range, and Update drops the hold once that ends.
 */
#include "interactables/station_panels.h"

#include <algorithm>

#include "interactables/iinteractor.h"
#include "interactables/interactable.h"
#include "ui/base_panel.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(StationPanels)

bool StationPanels::InRange(Interactable* station, IInteractor* who) {
    return station && who && who->CheckInRange(station);
}

BasePanel* StationPanels::Show(Interactable* station, IInteractor* who, PopupType type, PanelData* data) {
    Refresh();
    PanelManager* panels = PanelManager::Instance();
    if (open.active && (open.type != type || open.station.Get() != station) && !OpenPanelBusy()) {
        const OpenPanel previous = open;
        // Cleared before Hide, so that code run by the closing panel does not make Refresh count
        // the same close again; the copy keeps the pair for Closed.
        open.active = false;
        if (panels->IsPanelShowed(previous.type, true)) panels->Hide(previous.type);
        Closed(previous);
    }
    BasePanel* shown = panels->Show(type, data);
    if (!shown) return nullptr;
    open = OpenPanel{true, type, Ref<Interactable>(station), Ref<IInteractor>(who)};
    return shown;
}

bool StationPanels::Held(const Interactable* station, const IInteractor* who) const {
    return std::any_of(held.begin(), held.end(),
                       [&](const Hold& h) { return h.station.Get() == station && h.who.Get() == who; });
}

bool StationPanels::MayOpen(const Interactable* station, const IInteractor* who) {
    Refresh();
    if (open.active && open.station.Get() == station) return false;
    return !Held(station, who);
}

void StationPanels::Closed(const OpenPanel& panel) {
    Interactable* station = panel.station.Get();
    IInteractor* who = panel.who.Get();
    // Skipping a pair already held keeps each pair in the list once.
    if (!InRange(station, who) || Held(station, who)) return;
    if (held.size() == held.capacity()) held.reserve(std::max<std::size_t>(8, 2 * held.size()));
    held.push_back(Hold{panel.station, panel.who});
}

bool StationPanels::OpenPanelBusy() const {
    BasePanel* panel = open.active ? PanelManager::Instance()->GetPopup(open.type) : nullptr;
    return panel && panel->Busy();
}

void StationPanels::Refresh() {
    if (!open.active || PanelManager::Instance()->IsPanelShowed(open.type, true)) return;
    // Closed by a tap outside, a paid reward or code.
    open.active = false;
    // Only the flag was cleared, so open still names the station and interactor for the hold.
    Closed(open);
}

void StationPanels::Update() {
    Refresh();
    // A station or interactor that no longer exists counts as out of range, so its panel is hidden
    // too. A busy panel is tried again on the next frame.
    if (open.active && !InRange(open.station.Get(), open.who.Get()) && !OpenPanelBusy()) {
        open.active = false;
        PanelManager::Instance()->Hide(open.type);
    }
    // Stepping out of range lifts the hold.
    std::erase_if(held, [](const Hold& h) { return !InRange(h.station.Get(), h.who.Get()); });
}

}  // namespace tt
