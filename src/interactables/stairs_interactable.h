// StairsInteractable: the stairs to another floor. The player takes them by
// facing them (her line of sight must first meet SeeArea) and waiting out the
// fill bar; the spawn manager is then told at which ladder point of the new
// floor she arrives and the level manager loads GoingLevel. Walking out of
// range while the bar runs cancels the trip; AI characters never use stairs.
// Stairs naming a level the collection does not hold, or one whose scene is
// missing, refuse her, with one line. Lives on a level object; main thread, game-logic phases.
#pragma once
#include <cstdint>

#include "engine/component_factory.h"
#include "engine/log_once.h"
#include "interactables/interactable.h"

namespace tt {

enum class SpawnPointType : std::int32_t;

class StairsInteractable : public Interactable {
public:
    TT_COMPONENT(StairsInteractable)

    void Reflect(Reflector& r) override;

    // ---- authored ----
    int GoingLevel = 0;       // LevelId reached by these stairs
    Ref<GameObject> SeeArea;  // what she must face; a trigger collider is seen too

    // ---- runtime ----
    bool canInteractorSee = false;  // the last check found her facing SeeArea
    bool isBroken = false;          // the last interaction was ended

    InteractableType interactableType() const override { return InteractableType::Stairs; }
    bool showFillBar() const override { return true; }
    bool LoadInteraction(IInteractor* interactor) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;

    // Where she arrives on GoingLevel coming from the active level: the
    // descending-ladder point of a later floor, the ascending-ladder point otherwise.
    SpawnPointType ArrivalPoint() const;

private:
    bool Sees(IInteractor* interactor);
    // False (and one line for this station) when GoingLevel is no level.
    bool LeadsSomewhere();

    LogOnce unknownLevelLog;
    int leadsToScene = -1;  // GoingLevel's scene exists: -1 not asked yet, 0 no, 1 yes
};

}  // namespace tt
