// PathFollower: walks a character to a destination over the walkable grid.
// Brains and movement code set destination, isStopped and maxSpeed (usually
// in FixedUpdate); the follower moves the transform in its Update, once per
// frame, on the horizontal plane (height is left alone), along a smoothed
// path, turning its yaw toward the way it walks. Owned by its GameObject;
// joins NavSystem's crowd while enabled. Without any NavSurface in the World
// it walks straight.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"

namespace tt {

class NavSystem;

// Arrival: it stops as soon as it is within endReachedDistance of the path's
// end, or when a neighbour it touches already stands nearer to that end (the
// spot is taken), and then holds its place (neighbours may still nudge it)
// until it gets another destination, is resumed after a stop, is teleported
// or SearchPath() is called; one that stopped short of an unreachable
// destination looks again whenever the grid changes. Paths are searched at
// once for a new move and at most every repathIntervalSeconds while walking
// (after the destination moved more than a cell, the grid changed or the way
// was blocked). Followers push out of each other's radius without entering
// blocked cells.
class PathFollower : public Component {
public:
    TT_COMPONENT(PathFollower)
    // Destinations closer than this to the one of the current path only move its end point.
    static constexpr float REPATH_DISTANCE = 0.25f;

    bool isStopped() const { return stopped; }
    // Stopping keeps the path; resuming re-checks arrival.
    void SetStopped(bool value);
    bool canMove() const { return movable; }
    void SetCanMove(bool value) { movable = value; }
    float maxSpeed() const { return speedLimit; }
    void SetMaxSpeed(float metresPerSecond) {
        speedLimit = std::isfinite(metresPerSecond) ? metresPerSecond : 0.0f;
    }
    float endReachedDistance() const { return arriveDistance; }
    void SetEndReachedDistance(float metres) {
        arriveDistance = std::isfinite(metres) ? std::max(metres, 0.0f) : 0.0f;
    }
    // Degrees per second; 0 leaves the rotation alone.
    float rotationSpeed() const { return turnSpeed; }
    void SetRotationSpeed(float degreesPerSecond) { turnSpeed = std::max(degreesPerSecond, 0.0f); }
    float radius() const { return agentRadius; }
    void SetRadius(float metres) { agentRadius = std::max(metres, 0.0f); }
    float repathIntervalSeconds() const { return repathInterval; }
    void SetRepathIntervalSeconds(float s) { repathInterval = std::max(s, 0.0f); }

    const Vec3& destination() const { return target; }
    bool hasDestination() const { return hasTarget; }
    // Arrival is reported at once when the follower already stands within endReachedDistance.
    void SetDestination(const Vec3& worldPoint);
    void ClearDestination();

    // Within endReachedDistance of the end of its path (latched until the next move).
    bool reachedEndOfPath() const { return arrived; }
    // Within endReachedDistance of the destination itself (horizontal distance).
    bool reachedDestination() const;
    // Along the path when there is one, else straight to the destination; 0 without a destination.
    float remainingDistance() const;
    const Vec3& velocity() const { return currentVelocity; }
    bool hasPath() const { return havePath; }
    bool pathPending() const { return hasTarget && !arrived && (pathDirty || !havePath); }
    // The path ends short of the destination because the destination cannot be reached.
    bool isPathPartial() const { return partialPath; }
    const std::vector<Vec3>& path() const { return waypoints; }

    // Searches a path to the destination now.
    void SearchPath();
    // Puts the follower at a point; the path is searched again from there.
    void Teleport(const Vec3& worldPosition);

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Search(NavSystem& nav, const Vec3& position);
    Vec3 Advance(const Vec3& position, float budget);
    Vec3 KeepWalkable(NavSystem& nav, const Vec3& from, const Vec3& to) const;
    void Turn(const Vec3& direction, float dt);
    bool WithinArrival(const Vec3& a, const Vec3& b) const;

    // Authored.
    float speedLimit = 3.0f;
    float arriveDistance = 0.2f;
    float turnSpeed = 720.0f;
    float agentRadius = 0.3f;
    float repathInterval = 0.25f;
    bool movable = true;

    bool stopped = false;
    bool hasTarget = false;
    Vec3 target{0.0f};
    Vec3 searchedTarget{0.0f};
    bool havePath = false;
    bool partialPath = false;
    bool pathDirty = false;
    bool searchNow = false;
    bool arrived = false;
    bool wasBlocked = false;
    std::vector<Vec3> waypoints;
    std::size_t nextWaypoint = 0;
    double lastSearchTime = -1e9;
    std::uint32_t gridVersion = 0;
    Vec3 currentVelocity{0.0f};
};

}  // namespace tt
