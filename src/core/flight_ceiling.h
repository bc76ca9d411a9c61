// FlightCeiling: the current floor's ceiling line - the top edge of its back
// wall, a line across the floor at Height() over z = BackZ(). Items flying to
// a station or a carry point are kept below it on screen, so no arc leaves
// the store's picture over the back wall (GameUtility::FitJumpOnScreen). Set
// by the floor's framing while it is up; none without a floor. Manager;
// main thread.
#pragma once
#include "core/singleton.h"

namespace tt {

class FlightCeiling : public Singleton<FlightCeiling> {
public:
    TT_SINGLETON(FlightCeiling)

    // The line belongs to owner until it clears it or is destroyed.
    void Set(Object* owner, float backZ, float height);
    void Clear(const Object* owner);
    bool HasLine() const { return owner.Get() != nullptr; }
    float BackZ() const { return backZ; }
    float Height() const { return height; }

private:
    Ref<Object> owner;
    float backZ = 0.0f;
    float height = 0.0f;
};

}  // namespace tt
