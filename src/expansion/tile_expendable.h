// TileExpendable: an expansion tile of floor. Its own NavCutter keeps people
// off the locked area until it is bought; the price is paid while the player
// stands at its sign and sees it (a ray from her body must hit SeeArea,
// unless the tile's interaction data uses a beacon, whose range is enough).
// Opening scales the new area in, lets the cutters go and unlocks its
// stations once. Lives on a level object; main thread.
#pragma once
#include "expansion/expendable.h"

namespace tt {

class TileExpendable : public Expendable {
public:
    TT_COMPONENT(TileExpendable)

    void Reflect(Reflector& r) override;
    void Initialize() override;
    bool CheckExtraConditions(IInteractor* interactor) override;
    void SetState(bool expended, bool animated) override;

    // ---- authored ----
    Ref<GameObject> SeeArea;
    Ref<GameObject> Ground;

    bool canInteractorSee = false;
    NavCutter* OwnCutter() const { return ownCutter.Get(); }

protected:
    bool AcceptsNow(IInteractor* interactor) override;
    AfterWait DecideAfterWait(IInteractor* interactor) override;

private:
    void FinishOpening();

    Ref<NavCutter> ownCutter;
};

}  // namespace tt
