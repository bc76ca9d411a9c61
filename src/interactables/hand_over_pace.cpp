/*
 * Derives the timing of one station hand-over from the character and the product, with fallbacks
 * where either gives no value.
 */
#include "interactables/hand_over_pace.h"

#include "carry/collectable_object_data.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "interactables/iinteractor.h"

namespace tt {

float HandOverPace::TransportSecondsOf(IInteractor* interactor) {
    // A missing interactor or controller, or a time of zero or less, gives the 0.5 s default.
    ICharacterController* c = interactor ? interactor->characterController() : nullptr;
    const float t = c ? c->GetCharacterValue<float>(CharacterDataType::TransportTime) : 0.0f;
    return t > 0.0f ? t : DEFAULT_TRANSPORT_SECONDS;
}

HandOverPace HandOverPace::Of(IInteractor* interactor, const CollectableObjectData* product) {
    HandOverPace pace;
    pace.TransportSeconds = TransportSecondsOf(interactor);
    // A catalogue entry with no pace of its own sends one item per flight.
    const float onAir = product && product->itemOnAir > 0.0f ? product->itemOnAir : 1.0f;
    // With a 0.6 s flight and 3 items on air, one leaves every 0.2 s.
    pace.IntervalSeconds = pace.TransportSeconds / onAir;
    if (product) {
        pace.Currency = product->currencyType;
        pace.Group = product->CarryPointsType;
    }
    pace.PitchStep = ConfigurationService::Configurations().PitchAccelaration;
    return pace;
}

float HandOverPace::NextPitch() {
    const float now = Pitch;
    // The current pitch is returned before the step, so the first item sounds at the starting
    // pitch.
    Pitch += PitchStep;
    return now;
}

}  // namespace tt
