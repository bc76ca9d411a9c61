// UnlockHighlight: the short glow a station gets when an expansion tile
// unlocks it, so the player sees what the money bought: every mesh below
// the station pulses towards a warm highlight for a few seconds, then the
// component switches itself off. Added to the station by the tile's unlock
// step (Play); lives on the station, idle once the glow is over.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class MeshRenderer;

class UnlockHighlight : public Component {
public:
    TT_COMPONENT(UnlockHighlight)
    static constexpr float DURATION_SECONDS = 3.0f;
    static constexpr float PULSE_SECONDS = 0.75f;

    // Starts (or restarts) the glow on everything drawn below root.
    static UnlockHighlight* Play(GameObject* root);

    void Update() override;
    void OnDisable() override;
    float ElapsedSeconds() const { return elapsed; }

private:
    void Apply(float amount);

    std::vector<Ref<MeshRenderer>> renderers;
    float elapsed = 0.0f;
};

}  // namespace tt
