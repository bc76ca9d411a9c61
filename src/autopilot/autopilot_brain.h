// AutopilotBrain: plays the player's character the way a person would, for
// the headless autoplay run and for demos. It never moves her itself: it is
// the move input of her JoystickBrain while the stick is untouched, so she
// walks, stands and uses stations exactly as under a finger. A few times a
// second it walks its goal list (sorted by priority; autopilot_goals_install
// gives every goal its place) and heads for the best station of the first goal that wants one, along
// a path of the walkable grid; in range she stands until the hand-over ends.
// Stairs are never a target: they would take her off the floor, so while any
// stairs have her loaded she walks out of their range instead.
// Component beside the JoystickBrain (any IInteractor serves for its choices);
// runs inside the brain's Do (fixed step).
#pragma once
#include <vector>

#include "autopilot/autopilot_goal.h"
#include "carry/collectable_object.h"
#include "characters/imove_input_source.h"
#include "core/character_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"

namespace tt {

class CarryController;
class IInteractor;
class Interactable;
class JoystickBrain;

class AutopilotBrain : public Component, public IMoveInputSource {
public:
    TT_COMPONENT(AutopilotBrain)
    // 50 fixed steps a second: about four plans a second.
    static constexpr int PLAN_EVERY_STEPS = 12;
    static constexpr float CORNER_REACHED_METERS = 0.2f;
    // She walks this far inside a station's range before standing, so a
    // small drift cannot take her out of it again.
    static constexpr float RANGE_MARGIN_METERS = 0.35f;
    // Walking this little between two plans counts as being stuck.
    static constexpr float STUCK_METERS = 0.05f;
    static constexpr int STUCK_PLANS_BEFORE_GIVING_UP = 3;
    static constexpr float UNREACHABLE_RETRY_SECONDS = 10.0f;
    // Longer than this without being asked (a finger steered): find the way afresh.
    static constexpr double RESUME_GAP_SECONDS = 0.1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // IMoveInputSource: plans when due, then steers along the path.
    Vec2 MoveInput() override;

    // ---- goals (first goal that wants a station wins) ----
    // Puts the goal after every goal of a lower or equal priority; a goal
    // whose name is already in the list is not added again (false).
    bool AddGoal(AutopilotGoal goal, int priority);
    void ClearGoals();
    const std::vector<AutopilotGoal>& Goals() const { return goals; }

    // ---- what the goals read ----
    IInteractor* interactor() const;
    CarryController* carryController() const;
    CharacterType characterType() const;
    // Items of this catalogue id she carries anywhere on her body.
    int CountCarried(int collectableId);
    // Room for items of this id over every goal's stations.
    int RoomFor(int collectableId);
    // Horizontal distance from her to the station's reference point.
    float FlatDistanceTo(const Interactable& station) const;

    // ---- state ----
    Interactable* Target() const;
    // The goal that chose the target ("" without one).
    const char* GoalName() const;
    bool IsStanding() const { return standing; }
    // Plans at the next step instead of waiting for the next planning tick.
    void PlanNow() { stepsToPlan = 0; }

private:
    struct Unreachable {
        Ref<Interactable> station;
        double untilSeconds = 0.0;
    };

    void Plan();
    bool KeepsCurrentTarget(std::size_t goalIndex);
    Interactable* Best(std::size_t goalIndex);
    void SetTarget(Interactable* station, int goalIndex);
    bool FindPathTo(Interactable* station);
    Vec2 Steer();
    void GiveUpOnTarget();
    bool IsUnreachable(const Interactable* station) const;
    bool InStandingRange(const Interactable& station) const;
    void FindStairs();
    // The stairs whose fill bar runs for her, or null.
    Interactable* LoadedStairs() const;
    Vec2 AwayFrom(const Interactable& station) const;
    JoystickBrain* brain() const;

    std::vector<AutopilotGoal> goals;
    Ref<Interactable> target;
    int targetGoal = -1;
    std::vector<Vec3> path;
    std::size_t corner = 0;
    bool standing = false;
    int stepsToPlan = 0;
    double lastStepSeconds = -1.0;
    Vec3 lastPlanPosition{0.0f};
    int stuckPlans = 0;
    int repaths = 0;
    std::vector<Unreachable> unreachable;
    // The floor's stairs, gathered at each plan.
    std::vector<Ref<Interactable>> stairs;
    mutable Ref<JoystickBrain> joystickBrain;
    // The player's interactor (her JoystickBrain in the game).
    mutable Ref<IInteractor> self;
    mutable Ref<CarryController> carry;
    // Reused by CountCarried.
    std::vector<CollectableObject> carriedScratch;
};

}  // namespace tt
