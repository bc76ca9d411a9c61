/*
 * Drives a Highlight value on a set of meshes from a timer. Play collects the meshes and rewinds
 * the timer, Update writes the pulse, and disabling the component clears it.
 */
#include "expansion/unlock_highlight.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/mesh_renderer.h"
#include "engine/time.h"

namespace tt {

TT_REGISTER_COMPONENT(UnlockHighlight)

UnlockHighlight* UnlockHighlight::Play(GameObject* root) {
    if (!root) return nullptr;
    auto* glow = root->GetComponent<UnlockHighlight>();
    if (!glow) glow = root->AddComponent<UnlockHighlight>();
    glow->renderers.clear();
    // Collected afresh on each Play, so meshes added since the last glow are included.
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) glow->renderers.emplace_back(r);
    glow->elapsed = 0.0f;
    glow->SetEnabled(true);
    return glow;
}

void UnlockHighlight::Update() {
    elapsed += Time::DeltaTime();
    if (elapsed >= DURATION_SECONDS) {
        SetEnabled(false);
        return;
    }
    // Pulses that start bright and fade out over the last second.
    const float pulse = 0.5f + 0.5f * std::cos(2.0f * math::PI * elapsed / PULSE_SECONDS);
    // Full strength until second 2, then falling to 0. At 2.25 s the pulse peaks at 1 and the fade
    // is 0.75, so 0.75 is applied.
    const float fade = math::Clamp01(DURATION_SECONDS - elapsed);
    Apply(pulse * fade);
}

void UnlockHighlight::OnDisable() {
    Apply(0.0f);
}

void UnlockHighlight::Apply(float amount) {
    for (const Ref<MeshRenderer>& r : renderers)
        if (MeshRenderer* m = r.Get()) m->Highlight = amount;
}

}  // namespace tt
