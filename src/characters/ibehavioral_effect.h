// IBehavioralEffect: one behavioural effect on a character (an aura, a slow,
// a stun). The character controller keeps its effects by kind; Do applies
// the effect once and answers whether it did anything. Implemented by
// components (BaseBehavioralEffect); called from the game phases.
#pragma once
#include "characters/behavioral_effect_type.h"

namespace tt {

class IBehavioralEffect {
public:
    virtual ~IBehavioralEffect() = default;
    virtual bool Do() = 0;
    virtual BehavioralEffectType EffectType() const = 0;
};

}  // namespace tt
