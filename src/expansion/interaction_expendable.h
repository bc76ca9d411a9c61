// InteractionExpendable: an expansion spot that opens stations rather than
// floor (a desk, a machine corner). Its sign swells a little while the player
// is near; opening pops each station of the unlocked part in, then unlocks
// them all once. Lives on a level object; main thread.
#pragma once
#include <vector>

#include "expansion/expendable.h"

namespace tt {

class InteractionExpendable : public Expendable {
public:
    TT_COMPONENT(InteractionExpendable)

    void Initialize() override;
    void SetState(bool expended, bool animated) override;
    void ShowCapacity() override;
    void HideCapacity() override;

    std::vector<Ref<Interactable>> interactionObjects;
    bool isShowingIndicator = false;
    float tileUIEnlargeRatio = 0.1f;
    float tileUIEnlargeTime = 0.1f;

protected:
    bool AcceptsNow(IInteractor* interactor) override;

private:
    void StationShown();

    int stationsOpening = 0;
};

}  // namespace tt
