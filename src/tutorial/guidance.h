// Guidance: the markers that keep leading the player once the tutorial is
// done. When she has stood idle or wandered without using a station for
// IDLE_SECONDS, the pointer arrow bobs over the cheapest price sign she can
// pay, else over an empty customer shelf she can refill (she carries its
// goods or a source of them has some). Each station whose interaction data
// carries an IntroText gets that one line as a floor text beside it the
// first time it opens (remembered in the key-value store). Nothing shows
// while the tutorial runs or a station panel is open. Persistent manager
// (made by the tutorial manager); main thread, decides four times a second.
#pragma once
#include <string>
#include <vector>

#include "carry/collectable_object.h"
#include "core/singleton.h"
#include "engine/object.h"

namespace tt {

class ContainerInteractable;
class Interactable;
class JoystickBrain;

class Guidance : public Singleton<Guidance> {
public:
    TT_SINGLETON(Guidance)
    static constexpr float IDLE_SECONDS = 4.0f;
    static constexpr float DECIDE_EVERY_SECONDS = 0.25f;
    static constexpr float INTRO_SECONDS = 6.0f;
    // Floor texts wait this long after the tutorial (or a panel) so its own markers have gone.
    static constexpr float CALM_BEFORE_INTRO_SECONDS = 2.0f;
    static constexpr float ARROW_HEIGHT_METERS = 2.6f;
    static constexpr const char* INTRODUCED_KEY_PREFIX = "Guidance.Introduced.";

    void Update() override;

    // What the arrow would point at now (for her standing idle): the
    // cheapest sign she can pay, else an empty shelf she can refill; null for none.
    Interactable* ChooseTarget(JoystickBrain& player);
    Interactable* PointedAt() const { return pointed.Get(); }
    Interactable* Introducing() const { return introducing.Get(); }

private:
    static bool Quiet();
    bool CanRefill(JoystickBrain& player, const ContainerInteractable& shelf);
    void Decide(JoystickBrain& player);
    void StopPointing();
    bool IntroduceNext();

    float sinceDecision = 0.0f;
    float idleSeconds = 0.0f;
    float introSeconds = 0.0f;
    float calmSeconds = 0.0f;
    Ref<Interactable> pointed;
    Ref<Interactable> introducing;
    std::string keyScratch;
    std::vector<CollectableObject> carriedScratch;
};

}  // namespace tt
