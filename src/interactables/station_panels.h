// StationPanels: the rules every station's screen panel keeps (supply desk,
// ATM, tip box, vending machine, staff desks, any station to come): one
// station panel is open at a time (opening one closes the other); walking
// out of the station's range closes its panel; a panel closed while she
// still stands in range (a tap outside it, a paid reward) stays closed until
// she has stepped out of that range and come back. Stations open their panel
// through Show and ask MayOpen before offering the interaction. Persistent
// manager; main thread, checked once per frame.
#pragma once
#include <vector>

#include "core/singleton.h"
#include "core/ui_types.h"
#include "engine/object.h"

namespace tt {

class BasePanel;
class IInteractor;
class Interactable;
class PanelData;

class StationPanels : public Singleton<StationPanels> {
public:
    TT_SINGLETON(StationPanels)

    // Shows the station's panel for who, closing another station's panel first.
    // Null when there is no panel to show.
    BasePanel* Show(Interactable* station, IInteractor* who, PopupType type, PanelData* data);
    // False while the station's panel is open, and after it closed with who
    // still in its range until who has stepped out.
    bool MayOpen(const Interactable* station, const IInteractor* who);
    // The open station panel's type, if any.
    bool AnyOpen() const { return open.active; }
    PopupType OpenType() const { return open.type; }
    void Update() override;

private:
    struct OpenPanel {
        bool active = false;
        PopupType type = PopupType::GamePlayPanel;
        Ref<Interactable> station;
        Ref<IInteractor> who;
    };
    struct Hold {
        Ref<Interactable> station;
        Ref<IInteractor> who;
    };
    // Notices a close of the open panel (at once, not a frame late).
    void Refresh();
    bool Held(const Interactable* station, const IInteractor* who) const;
    // The open panel is gone or leaves: held when she still stands in range.
    void Closed(const OpenPanel& panel);
    static bool InRange(Interactable* station, IInteractor* who);
    // The open panel waits on an advert: it stays until that has answered.
    bool OpenPanelBusy() const;

    OpenPanel open;
    std::vector<Hold> held;
};

}  // namespace tt
