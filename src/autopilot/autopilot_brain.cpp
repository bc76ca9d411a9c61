/*
 * Plays the player's joystick: picks a station from a list of goals and answers with a direction
 * along the ground. While enabled it is the JoystickBrain's input source, and the MoveInput calls
 * drive everything. Every PLAN_EVERY_STEPS calls Plan chooses a target and SetTarget finds the
 * path; in between, Steer follows the path's corners until she is in range. Stations she cannot
 * get to go on a timed list that planning skips.
 */
#include "autopilot/autopilot_brain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "autopilot/autopilot_goals_install.h"
#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "engine/game_object.h"
#include "engine/nav_system.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "interactables/interactable.h"
#include "interactables/interaction_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(AutopilotBrain)

namespace {
constexpr std::size_t PATH_RESERVE = 256;

// Height is ignored: (0, 5, 0) and (3, 0, 4) are 5 apart.
float FlatDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vec3 ReferencePoint(const Interactable& station) {
    const Transform* t = station.ReferenceTransform();
    return t ? t->Position() : station.transform()->Position();
}

// Without data the range is 0, so InStandingRange is false at any distance.
float RangeOf(const Interactable& station) {
    const InteractionData* data = station.interactionData();
    return data ? data->InteractionRange : 0.0f;
}
}  // namespace

void AutopilotBrain::Awake() {
    path.reserve(PATH_RESERVE);
    unreachable.reserve(16);
    stairs.reserve(4);
    carriedScratch.reserve(32);
    goals.reserve(8);
    InstallBuiltInAutopilotGoals(*this);
}

// Starts without a target, since stations and her position may have changed while disabled.
void AutopilotBrain::OnEnable() {
    if (JoystickBrain* b = brain()) b->SetMoveInputSource(this);
    target.Reset();
    targetGoal = -1;
    standing = false;
    PlanNow();
}

void AutopilotBrain::OnDisable() {
    // Lets go only if the source is still this one; another installed meanwhile stays.
    if (JoystickBrain* b = brain(); b && b->moveInputSource() == this) b->SetMoveInputSource(nullptr);
}

// ---- goals ----

bool AutopilotBrain::AddGoal(AutopilotGoal goal, int priority) {
    for (const AutopilotGoal& g : goals)
        if (std::string_view(g.Name) == goal.Name) return false;
    goal.Priority = priority;
    // Smaller numbers come first, and equal ones keep the order they were added in: 20 added to
    // 10, 20, 30 goes in at index 2.
    const auto at = std::upper_bound(goals.begin(), goals.end(), priority,
                                     [](int p, const AutopilotGoal& g) { return p < g.Priority; });
    // Taken before the insert, which may invalidate the iterator.
    const auto index = static_cast<std::size_t>(at - goals.begin());
    goals.insert(at, std::move(goal));
    // The chosen goal's place in the list moved with it.
    if (targetGoal >= static_cast<int>(index)) ++targetGoal;
    PlanNow();
    return true;
}

void AutopilotBrain::ClearGoals() {
    goals.clear();
    target.Reset();
    targetGoal = -1;
}

// ---- what the goals read ----

JoystickBrain* AutopilotBrain::brain() const {
    // Looked up on first use and again whenever the reference is empty.
    if (!joystickBrain) joystickBrain = GetComponent<JoystickBrain>();
    return joystickBrain.Get();
}

IInteractor* AutopilotBrain::interactor() const {
    if (!self) self = GetComponent<IInteractor>();
    return self.Get();
}

CarryController* AutopilotBrain::carryController() const {
    if (!carry) carry = GetComponent<CarryController>();
    return carry.Get();
}

CharacterType AutopilotBrain::characterType() const {
    const IInteractor* who = interactor();
    return who ? who->characterType() : CharacterType::Saler;
}

int AutopilotBrain::CountCarried(int collectableId) {
    CarryController* c = carryController();
    if (!c) return 0;
    carriedScratch.clear();
    c->GetAllCarriedObjects(PoolType::All, carriedScratch);
    int n = 0;
    for (const CollectableObject& item : carriedScratch)
        if (item.CollectableObjectId == collectableId) ++n;
    carriedScratch.clear();
    return n;
}

// Adds up what the goals can still take; a negative answer counts as none, so 3, -1 and 2 give 5.
int AutopilotBrain::RoomFor(int collectableId) {
    long room = 0;
    for (AutopilotGoal& goal : goals)
        if (goal.RoomFor) room += std::max(0, goal.RoomFor(*this, collectableId));
    return static_cast<int>(std::min<long>(room, std::numeric_limits<int>::max()));
}

float AutopilotBrain::FlatDistanceTo(const Interactable& station) const {
    return FlatDistance(transform()->Position(), ReferencePoint(station));
}

Interactable* AutopilotBrain::Target() const {
    return target.Get();
}

const char* AutopilotBrain::GoalName() const {
    if (!target || targetGoal < 0 || targetGoal >= static_cast<int>(goals.size())) return "";
    return goals[static_cast<std::size_t>(targetGoal)].Name;
}

// ---- planning ----

Vec2 AutopilotBrain::MoveInput() {
    // A gap in the calls means a finger steered meanwhile: the old path may lie behind her.
    const double now = Time::TimeAsDouble();
    if (lastStepSeconds >= 0.0 && now - lastStepSeconds > RESUME_GAP_SECONDS) {
        if (Interactable* t = target.Get()) FindPathTo(t);
        PlanNow();
    }
    lastStepSeconds = now;
    // Counts down between plans, since planning walks over all stations while steering only needs
    // the path.
    if (--stepsToPlan <= 0) {
        stepsToPlan = PLAN_EVERY_STEPS;
        Plan();
    }
    // Stairs loaded for her come before the target: she steps off them first, and target and path
    // stay as they are.
    if (const Interactable* s = LoadedStairs()) return AwayFrom(*s);
    return Steer();
}

// Refreshed by each plan, so LoadedStairs has only this short list to check on every step.
void AutopilotBrain::FindStairs() {
    stairs.clear();
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables())
        if (station && station->interactableType() == InteractableType::Stairs) stairs.emplace_back(station);
}

Interactable* AutopilotBrain::LoadedStairs() const {
    IInteractor* who = interactor();
    if (!who) return nullptr;
    for (const Ref<Interactable>& s : stairs)
        if (Interactable* station = s.Get(); station && station->IsLoadedFor(who)) return station;
    return nullptr;
}

// Gives a unit direction: standing at x 5, z 5 with the stairs at x 2, z 1, the offset (3, 4)
// becomes (0.6, 0.8).
Vec2 AutopilotBrain::AwayFrom(const Interactable& station) const {
    const Vec3 from = ReferencePoint(station);
    const Vec3 at = transform()->Position();
    Vec2 away(at.x - from.x, at.z - from.z);
    if (glm::length(away) < 1e-3f) {
        // Right on the spot: back off the way the station faces.
        const Vec3 facing = station.transform()->Forward();
        away = Vec2(-facing.x, -facing.z);
    }
    const float length = glm::length(away);
    // If even the facing has no flat part, a fixed direction still gets her moving.
    return length > 1e-6f ? away / length : Vec2(0.0f, -1.0f);
}

bool AutopilotBrain::IsUnreachable(const Interactable* station) const {
    for (const Unreachable& u : unreachable)
        if (u.station.Get() == station) return true;
    return false;
}

// Asks only whether the goal still wants the station, not whether a cheaper one exists, so she
// does not waver between two of similar cost.
bool AutopilotBrain::KeepsCurrentTarget(std::size_t goalIndex) {
    Interactable* current = target.Get();
    if (!current || targetGoal != static_cast<int>(goalIndex) || !current->IsAvailable()) return false;
    AutopilotGoal& goal = goals[goalIndex];
    return goal.Wants && goal.Wants(*this, *current);
}

// Finds the available station with the lowest cost; a goal without a cost function goes by
// distance.
Interactable* AutopilotBrain::Best(std::size_t goalIndex) {
    AutopilotGoal& goal = goals[goalIndex];
    if (!goal.Wants) return nullptr;
    Interactable* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    // Registration order breaks ties, so a run is the same every time.
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
        if (!station || !station->IsAvailable() || IsUnreachable(station)) continue;
        // Stairs are never a target; MoveInput even steers her off them.
        if (station->interactableType() == InteractableType::Stairs) continue;
        if (!goal.Wants(*this, *station)) continue;
        const float cost = goal.Cost ? goal.Cost(*this, *station) : FlatDistanceTo(*station);
        if (cost < bestCost) {
            bestCost = cost;
            best = station;
        }
    }
    return best;
}

void AutopilotBrain::Plan() {
    FindStairs();
    const double now = Time::TimeAsDouble();
    // Drops expired entries and destroyed stations first, so that Best can consider a station
    // again in this same plan.
    std::erase_if(unreachable, [now](const Unreachable& u) { return !u.station || u.untilSeconds <= now; });

    // Walking without getting anywhere: try another way, then give the station up for a while.
    const Vec3 position = transform()->Position();
    if (target && !standing) {
        // Counts plans in a row with too little movement; one good stretch starts the count over.
        stuckPlans = FlatDistance(position, lastPlanPosition) < STUCK_METERS ? stuckPlans + 1 : 0;
        if (stuckPlans >= STUCK_PLANS_BEFORE_GIVING_UP) {
            stuckPlans = 0;
            // The first stall only finds a new path; the second on the same target gives it up.
            // The goals below then choose afresh, with that station barred.
            if (++repaths > 1 || !FindPathTo(target.Get())) GiveUpOnTarget();
        }
    } else {
        stuckPlans = 0;
    }
    lastPlanPosition = position;

    // A hand-over under way is finished first.
    Interactable* current = target.Get();
    IInteractor* who = interactor();
    // This comes before the goal loop, so even a more important goal cannot pull her away halfway.
    if (current && who && targetGoal >= 0 && targetGoal < static_cast<int>(goals.size()) &&
        goals[static_cast<std::size_t>(targetGoal)].StayWhileBusy && current->IsLoadedFor(who))
        return;

    // Goals are tried in priority order. With a target from goal 2, goals 0 and 1 may take over;
    // if neither finds a station, goal 2 keeps its target without a new search.
    for (std::size_t i = 0; i < goals.size(); ++i) {
        if (KeepsCurrentTarget(i)) return;
        if (Interactable* best = Best(i)) {
            SetTarget(best, static_cast<int>(i));
            return;
        }
    }
    SetTarget(nullptr, -1);
}

void AutopilotBrain::SetTarget(Interactable* station, int goalIndex) {
    // Set even when the station stays the same, because another goal may now want it; path and
    // progress are then kept.
    targetGoal = goalIndex;
    if (target.Get() == station) return;
    target = station;
    standing = false;
    stuckPlans = 0;
    repaths = 0;
    path.clear();
    corner = 0;
    if (station) FindPathTo(station);
}

// Replaces the path and starts at its first corner; false only when there is no station.
bool AutopilotBrain::FindPathTo(Interactable* station) {
    path.clear();
    corner = 0;
    if (!station) return false;
    const NavPathStatus status =
        World::Current().Nav().FindPath(transform()->Position(), ReferencePoint(*station), path);
    if (status == NavPathStatus::Failed) {
        // No walkable grid at all: head straight for it.
        path.clear();
        path.push_back(ReferencePoint(*station));
    }
    return true;
}

void AutopilotBrain::GiveUpOnTarget() {
    // The station must be noted before SetTarget clears the target.
    if (Interactable* t = target.Get())
        unreachable.push_back({Ref<Interactable>(t), Time::TimeAsDouble() + UNREACHABLE_RETRY_SECONDS});
    SetTarget(nullptr, -1);
    PlanNow();
}

// ---- steering ----

bool AutopilotBrain::InStandingRange(const Interactable& station) const {
    const float range = RangeOf(station);
    // The margin is at most 40% of the range, so small stations keep a spot to stand on: a range
    // of 0.5 gives a margin of 0.2 or less, and she stops within 0.3 or more.
    const float margin = std::min(RANGE_MARGIN_METERS, range * 0.4f);
    return FlatDistanceTo(station) < range - margin;
}

Vec2 AutopilotBrain::Steer() {
    Interactable* t = target.Get();
    if (!t) {
        standing = false;
        return Vec2(0.0f);
    }
    // Once standing she stays while the station's own range still holds her.
    if (InStandingRange(*t) || (standing && InteractionManager::CheckInRange(transform(), t, true))) {
        standing = true;
        return Vec2(0.0f);
    }
    standing = false;
    // Corners already near enough are passed, several in one call if need be.
    const Vec3 position = transform()->Position();
    while (corner < path.size() && FlatDistance(position, path[corner]) < CORNER_REACHED_METERS) ++corner;
    if (corner >= path.size()) {
        // The path ends where the grid lets her get nearest.
        if (InteractionManager::CheckInRange(transform(), t, true)) {
            standing = true;
        } else {
            // Out of path and still out of range: without giving up she would wait here for good.
            GiveUpOnTarget();
        }
        return Vec2(0.0f);
    }
    // Scaled to length 1, so the distance to the corner does not affect her speed.
    const Vec3 to = path[corner] - position;
    const Vec2 flat(to.x, to.z);
    const float length = glm::length(flat);
    return length > 1e-6f ? flat / length : Vec2(0.0f);
}

}  // namespace tt
