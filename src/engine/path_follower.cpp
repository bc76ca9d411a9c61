/*
 * Walks an object along paths from the NavSystem. The setters mostly record what is wanted in
 * flags: pathDirty asks for a search once the repath interval allows it, and searchNow asks for
 * one without that wait. Update then searches if needed, advances along the waypoints, adds the
 * crowd's push, keeps the result on walkable ground and turns the object. Setting arrived stops
 * the walking but not the pushing. Distances are measured on the XZ plane, so height never counts
 * towards arrival.
 */
#include "engine/path_follower.h"

#include "engine/log.h"
#include "engine/nav_system.h"
#include "engine/reflector.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(PathFollower)

namespace {

// Followers standing still are still pushed aside at this pace.
constexpr float MIN_PUSH_SPEED = 1.5f;
constexpr std::size_t RESERVED_WAYPOINTS = 64;

float DistXZ(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void PathFollower::Reflect(Reflector& r) {
    r.Field("MaxSpeed", speedLimit);
    r.Field("EndReachedDistance", arriveDistance);
    r.Field("RotationSpeed", turnSpeed);
    r.Field("Radius", agentRadius);
    r.Field("RepathIntervalSeconds", repathInterval);
    r.Field("CanMove", movable);
}

void PathFollower::OnEnable() {
    waypoints.reserve(RESERVED_WAYPOINTS);
    currentVelocity = Vec3(0.0f);
    World::Current().Nav().Crowd().Add(this);
}

void PathFollower::OnDisable() {
    currentVelocity = Vec3(0.0f);
    World::Current().Nav().Crowd().Remove(this);
}

bool PathFollower::WithinArrival(const Vec3& a, const Vec3& b) const {
    // A negative or non-finite arrival distance counts as 0, which leaves only an exact match as
    // arrival.
    float reach = std::isfinite(arriveDistance) ? std::max(arriveDistance, 0.0f) : 0.0f;
    return DistXZ(a, b) <= reach;
}

void PathFollower::SetStopped(bool value) {
    if (stopped == value) return;
    stopped = value;
    if (stopped) {
        currentVelocity = Vec3(0.0f);
        return;
    }
    if (!hasTarget) return;
    if (WithinArrival(transform()->Position(), target)) {
        arrived = true;
    } else if (arrived) {
        // Resumed away from the spot it had reached (pushed, or the game moved it): walk again.
        arrived = false;
        pathDirty = searchNow = true;
    }
}

void PathFollower::SetDestination(const Vec3& d) {
    if (!IsFinite(d)) {
        Log::Error("PathFollower on '{0}' was given a destination that is not a number", name());
        return;
    }
    const Vec3 pos = transform()->Position();
    const bool same = hasTarget && DistXZ(d, target) <= 1e-4f;
    // Measured from the target of the last search, not the last one given, so a destination that
    // creeps in small moves still triggers a search once it has drifted beyond REPATH_DISTANCE.
    const bool far = !hasTarget || DistXZ(d, searchedTarget) > REPATH_DISTANCE;
    hasTarget = true;
    target = d;
    if (WithinArrival(pos, d)) {
        arrived = true;
        havePath = partialPath = pathDirty = searchNow = false;
        waypoints.clear();
        searchedTarget = d;
        return;
    }
    // Re-sending the destination it has reached keeps it in place, even when neighbours nudged it.
    if (arrived && same) return;
    const bool wasArrived = arrived;
    arrived = false;
    if (far || !havePath || partialPath || waypoints.empty()) {
        pathDirty = true;
        // A follower that already has a path and is walking keeps to it until the interval is up.
        // One that was standing or has no path does not wait.
        if (wasArrived || !havePath) searchNow = true;
        return;
    }
    // A small move only shifts the end of the path, unless that lands in a blocked cell.
    if (!World::Current().Nav().IsWalkable(d)) {
        pathDirty = true;
        return;
    }
    waypoints.back().x = d.x;
    waypoints.back().z = d.z;
    // After an arrival only the shifted end point is left to walk to.
    if (wasArrived || nextWaypoint >= waypoints.size()) nextWaypoint = waypoints.size() - 1;
}

void PathFollower::ClearDestination() {
    hasTarget = havePath = partialPath = pathDirty = searchNow = arrived = false;
    waypoints.clear();
    nextWaypoint = 0;
    currentVelocity = Vec3(0.0f);
}

bool PathFollower::reachedDestination() const {
    return hasTarget && WithinArrival(transform()->Position(), target);
}

// Adds up the legs still ahead: 2 to the next waypoint, then legs of 3 and 4, gives 9. Without a
// path it is the straight distance to the target.
float PathFollower::remainingDistance() const {
    if (!hasTarget) return 0.0f;
    const Vec3 pos = transform()->Position();
    if (!havePath || nextWaypoint >= waypoints.size()) return DistXZ(pos, target);
    float d = DistXZ(pos, waypoints[nextWaypoint]);
    for (std::size_t i = nextWaypoint; i + 1 < waypoints.size(); ++i)
        d += DistXZ(waypoints[i], waypoints[i + 1]);
    return d;
}

// Searches at once, whatever the interval, and works out arrival again from the end of the new
// path.
void PathFollower::SearchPath() {
    if (!hasTarget) return;
    const Vec3 pos = transform()->Position();
    Search(World::Current().Nav(), pos);
    arrived = havePath && WithinArrival(pos, waypoints.back());
}

void PathFollower::Teleport(const Vec3& p) {
    if (!IsFinite(p)) {
        Log::Error("PathFollower on '{0}' was teleported to a point that is not a number", name());
        return;
    }
    transform()->SetPosition(p);
    // The old waypoints start from the place it left, so they are dropped and a new search is
    // requested unless it landed on its target.
    havePath = partialPath = false;
    waypoints.clear();
    nextWaypoint = 0;
    currentVelocity = Vec3(0.0f);
    if (!hasTarget) return;
    arrived = WithinArrival(p, target);
    pathDirty = searchNow = !arrived;
}

void PathFollower::Search(NavSystem& nav, const Vec3& pos) {
    lastSearchTime = Time::TimeAsDouble();
    searchedTarget = target;
    pathDirty = searchNow = wasBlocked = false;
    NavPathStatus status = nav.FindPath(pos, target, waypoints);
    // Read after FindPath, since the query may build a surface and so change the version. An
    // earlier reading could make the new path look stale at once.
    gridVersion = nav.Version();
    if (status == NavPathStatus::Failed) {
        if (nav.HasGrid()) {
            // With both flags cleared above, the next try after a failure waits for the repath
            // interval.
            havePath = partialPath = false;
            waypoints.clear();
            return;
        }
        // No walkable grid in this World at all: walk straight.
        waypoints.clear();
        waypoints.push_back(pos);
        waypoints.push_back(target);
        status = NavPathStatus::Complete;
    }
    havePath = true;
    partialPath = status == NavPathStatus::Partial;
    // Waypoint 0 is the start itself, so walking heads for the second point if there is one.
    nextWaypoint = waypoints.size() > 1 ? 1 : 0;
}

// Spends a distance budget along the waypoints. With 0.5 to spend and a waypoint 0.2 ahead, it
// reaches that point and uses the other 0.3 on the next leg. A zero-length leg takes the first
// branch, so the division never sees 0.
Vec3 PathFollower::Advance(const Vec3& pos, float budget) {
    Vec3 cur = pos;
    const Vec3 end = waypoints.back();
    while (budget > 0.0f && nextWaypoint < waypoints.size()) {
        if (WithinArrival(cur, end)) break;
        const Vec3& wp = waypoints[nextWaypoint];
        Vec2 d{wp.x - cur.x, wp.z - cur.z};
        float len = glm::length(d);
        if (len <= budget) {
            cur.x = wp.x;
            cur.z = wp.z;
            budget -= len;
            // The index stays on the last waypoint instead of running past the end.
            if (nextWaypoint + 1 >= waypoints.size()) break;
            ++nextWaypoint;
        } else {
            cur.x += d.x / len * budget;
            cur.z += d.y / len * budget;
            budget = 0.0f;
        }
    }
    return cur;
}

Vec3 PathFollower::KeepWalkable(NavSystem& nav, const Vec3& from, const Vec3& to) const {
    if (!nav.HasGrid() || nav.IsWalkable(to)) return to;
    // Already off the walkable area (placed inside an obstacle's margin): let it walk out.
    if (!nav.IsWalkable(from)) return to;
    // The full move is blocked, so try its X part and then its Z part alone, which lets the
    // follower slide along a wall. If both fail it stays put.
    Vec3 alongX{to.x, to.y, from.z};
    if (nav.IsWalkable(alongX)) return alongX;
    Vec3 alongZ{from.x, to.y, to.z};
    if (nav.IsWalkable(alongZ)) return alongZ;
    return from;
}

void PathFollower::Turn(const Vec3& direction, float dt) {
    if (!(turnSpeed > 0.0f)) return;
    Vec2 dir{direction.x, direction.z};
    // With hardly any walking there is no direction to face, so the heading stays as it is.
    if (glm::dot(dir, dir) < 1e-10f) return;
    Transform* t = transform();
    const float targetYaw = std::atan2(dir.x, dir.y) * math::RAD2DEG;
    Vec3 forward = t->Rotation() * math::Forward();
    // An object facing straight up or down has no yaw of its own, so it takes the wanted one
    // directly.
    float currentYaw = (forward.x * forward.x + forward.z * forward.z) > 1e-10f
                           ? std::atan2(forward.x, forward.z) * math::RAD2DEG
                           : targetYaw;
    // Takes the shorter way round: from 170 to -170 the difference is -340, which becomes a turn
    // of 20.
    float delta = std::remainder(targetYaw - currentYaw, 360.0f);
    float step = turnSpeed * dt;
    float yaw = currentYaw + std::clamp(delta, -step, step);
    t->SetRotation(math::AngleAxis(yaw, math::Up()));
}

void PathFollower::Update() {
    const float dt = Time::DeltaTime();
    // A paused frame leaves currentVelocity as it was, and the division by dt below needs a
    // positive value.
    if (!(dt > 0.0f)) return;
    currentVelocity = Vec3(0.0f);
    if (!movable) return;
    NavSystem& nav = World::Current().Nav();
    Transform* t = transform();
    const Vec3 pos = t->Position();
    const float speed = std::isfinite(speedLimit) && speedLimit > 0.0f ? speedLimit : 0.0f;

    nav.Crowd().Snapshot(Time::FrameCount());
    const bool due = Time::TimeAsDouble() - lastSearchTime >= static_cast<double>(repathInterval);
    // Stopped short of an unreachable destination: look again once the grid has changed.
    if (hasTarget && !stopped && arrived && partialPath && gridVersion != nav.Version() && due) {
        Search(nav, pos);
        // A failed search leaves it standing. If the new path leads further, walking below becomes
        // true in this same frame.
        arrived = !havePath || WithinArrival(pos, waypoints.back());
    }

    const bool walking = hasTarget && !stopped && !arrived;
    if (walking) {
        // A changed grid or a blocked step makes the path stale, but it is still followed until
        // the interval allows a new search.
        const bool stale = havePath && (gridVersion != nav.Version() || wasBlocked);
        const bool now = searchNow || (!havePath && pathDirty);
        if ((pathDirty || stale || !havePath) && (now || due)) {
            Search(nav, pos);
            if (havePath && WithinArrival(pos, waypoints.back())) arrived = true;
        }
    }
    // Someone already stands on (or nearer to) the end of the path: this is as close as it gets.
    if (walking && !arrived && havePath &&
        DistXZ(pos, waypoints.back()) <= arriveDistance + 2.0f * agentRadius + NavCrowd::CONTACT_SLACK &&
        nav.Crowd().SpotTaken(this, pos, agentRadius, waypoints.back()))
        arrived = true;

    Vec3 walked = pos;
    if (walking && !arrived && havePath && speed > 0.0f) walked = Advance(pos, speed * dt);

    Vec3 push = nav.Crowd().Separation(this, pos, agentRadius);
    // Limits the push per frame: standing still with a dt of 0.02, at most 1.5 * 0.02 = 0.03.
    push = math::ClampMagnitude(push, std::max(speed, MIN_PUSH_SPEED) * dt);

    const Vec3 wanted = walked + push;
    // If this allows less than half of the wanted move, say 0.04 of 0.1, the step counts as
    // blocked and marks the path stale for later frames.
    Vec3 next = KeepWalkable(nav, pos, wanted);
    next.y = pos.y;
    // Held back by a wall it was walking into: look for a new way at the next chance.
    if (walking && next != wanted && DistXZ(next, pos) < 0.5f * DistXZ(wanted, pos)) wasBlocked = true;
    if (next != pos) t->SetPosition(next);
    currentVelocity = (next - pos) / dt;
    // Uses the walked part only, so being pushed sideways does not turn the follower.
    Turn(walked - pos, dt);
    if (walking && !arrived && havePath && WithinArrival(next, waypoints.back())) arrived = true;
}

}  // namespace tt
