// EarnText: the pooled floating amount ("$40") raised over a station when
// the player is about to earn. Adjust shows it opaque, holds it, fades it
// out and hands it back to the EarnText pool. Taken from the pool by fill
// bars and stations; runs its own routine, so call it from any frame phase.
#pragma once
#include <string_view>

#include "core/pool_type.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/ease.h"
#include "engine/object.h"
#include "engine/reflector.h"
#include "engine/routine.h"

namespace tt {

class Text;

class EarnText : public Component {
public:
    TT_COMPONENT(EarnText)
    static constexpr float SHOW_FADE_SECONDS = 0.0001f;

    void Reflect(Reflector& r) override;
    void OnDisable() override;

    void Adjust(std::string_view text, float activeTime, float duration, Ease easeType);
    // Back to the pool now.
    void Embed();

    Ref<Text> EarnedText;

private:
    static Routine Run(Ref<EarnText> self, float activeTime, float duration, Ease easeType);

    bool isInitialized = false;
    bool showing = false;
    Coroutine routine;
};

}  // namespace tt
