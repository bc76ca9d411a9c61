// HandOverPace: the beat of one station hand-over - how long each item flies,
// how often the next one leaves, the sound pitch rising item by item, the
// station's flight counter and when the last item lands. A hand-over routine
// makes one when it starts (ContainerInteractable::BeginHandOver, or Of for a
// routine that keeps no enlarge effect) and keeps it in its own frame until
// it ends. Plain data; game logic, timed-routine phase.
#pragma once
#include "core/character_types.h"
#include "core/currency_types.h"

namespace tt {

class IInteractor;
struct CollectableObjectData;

struct HandOverPace {
    // A character without its own TransportTime still hands over at this pace.
    static constexpr float DEFAULT_TRANSPORT_SECONDS = 0.5f;

    float TransportSeconds = DEFAULT_TRANSPORT_SECONDS;  // each item's flight
    float IntervalSeconds = DEFAULT_TRANSPORT_SECONDS;   // between two items leaving
    CurrencyType Currency = CurrencyType::None;          // whose counter reacts
    CarryPointType Group = CarryPointType::Back;         // the character's carry group used
    float PitchStep = 0.0f;                              // pitch added per item
    float Pitch = 0.0f;                                  // pitch of the next item's sound
    int Flight = -1;                                     // station flight counter; -1 = untracked
    float LastLandingSeconds = 0.0f;                     // game time the last item handed lands
    bool EnlargeEffectShown = false;                     // BeginHandOver showed the currency's effect

    // The interactor's TransportTime and the product's itemOnAir (how many
    // items are in the air at once); either may be missing.
    static HandOverPace Of(IInteractor* interactor, const CollectableObjectData* product);
    static float TransportSecondsOf(IInteractor* interactor);

    // The pitch for this item's sound; the next one sounds a step higher.
    float NextPitch();
    void Launched(float nowSeconds) { LastLandingSeconds = nowSeconds + TransportSeconds; }
    float SecondsToLastLanding(float nowSeconds) const { return LastLandingSeconds - nowSeconds; }
};

}  // namespace tt
