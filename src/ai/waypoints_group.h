// WaypointsGroup: a polyline of waypoints in a level (a route a character
// could follow), with the distance between each point and the next, the
// total length, and the point and direction at a distance along it.
// Waypoint is one point of a group: its position is the group's position
// plus its local position, and moving it recomputes the group's distances.
// The group owns its waypoints; authored on a level object. No game logic
// walks these yet.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"

namespace tt {

class WaypointsGroup;

class Waypoint {
public:
    static constexpr float APPEND_STEP_METERS = 5.0f;

    const Vec3& Position() const { return position; }
    const Vec3& LocalPosition() const { return localPosition; }
    void SetPosition(const Vec3& worldPosition);
    void SetLocalPosition(const Vec3& local);
    float DistanceToNextPoint() const { return distanceToNextPoint; }
    WaypointsGroup* Group() const { return group; }
    void Reflect(Reflector& r);

private:
    friend class WaypointsGroup;
    WaypointsGroup* group = nullptr;  // the owner; set whenever the group's list changes
    Vec3 localPosition{0.0f};
    Vec3 position{0.0f};
    float distanceToNextPoint = 0.0f;
};

class WaypointsGroup : public Component {
public:
    TT_COMPONENT(WaypointsGroup)

    void Reflect(Reflector& r) override;
    void Awake() override;

    std::vector<Vec3> GetPositions(bool worldSpace) const;
    // The list itself (reparent is accepted for callers that ask for it and not read).
    std::vector<Waypoint>& GetWaypointChildren(bool reparent = false);
    void RemoveWaypoint(int index);
    // Between index and index + 1 at their midpoint; appended at the end for -1 or the last index.
    void AddWaypointAfter(int index);
    bool IsTraverseable() const { return waypoints.size() > 1; }
    Vec3 GetPositionWithDistance(float distance) const;
    Vec3 GetDirectionWithDistance(float distance) const;
    void CalculateDistancesToNextPoint();
    void CalculateTotalDistance();
    float TotalDistance() const { return totalDistance; }
    // Positions follow the group's position and the distances follow the points.
    void Refresh();

private:
    // The segment holding distance (the last one beyond the end) and the distance left inside it.
    std::size_t SegmentAt(float distance, float& along) const;

    std::vector<Waypoint> waypoints;
    float totalDistance = 0.0f;
};

}  // namespace tt
