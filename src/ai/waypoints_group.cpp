/*
 * Derives world positions and segment lengths from the local positions, which are the reflected
 * data. Edits made through these methods end in Refresh, and the distance queries read the cached
 * results, so a group that has moved needs a Refresh before its world positions are right.
 * SegmentAt turns a distance into a segment and a remainder, which the position and direction
 * queries share.
 */
#include "ai/waypoints_group.h"

#include <algorithm>

#include "engine/reflector.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(WaypointsGroup)

void Waypoint::Reflect(Reflector& r) {
    r.Field("LocalPosition", localPosition);
}

void Waypoint::SetPosition(const Vec3& worldPosition) {
    position = worldPosition;
    // Offsets are plain differences, so the group's rotation and scale play no part. With the
    // group at (10, 0, 0), world (12, 0, 5) becomes local (2, 0, 5).
    localPosition = group ? worldPosition - group->transform()->Position() : worldPosition;
    if (group) group->Refresh();
}

void Waypoint::SetLocalPosition(const Vec3& local) {
    localPosition = local;
    position = group ? group->transform()->Position() + local : local;
    if (group) group->Refresh();
}

void WaypointsGroup::Reflect(Reflector& r) {
    r.Field("Waypoints", waypoints);
}

void WaypointsGroup::Awake() {
    Refresh();
}

void WaypointsGroup::Refresh() {
    const Vec3 origin = transform()->Position();
    for (Waypoint& w : waypoints) {
        // Loaded and newly inserted points start without an owner, so it is set for the whole
        // list.
        w.group = this;
        w.position = origin + w.localPosition;
    }
    // The total sums the stored lengths, so these come first.
    CalculateDistancesToNextPoint();
    CalculateTotalDistance();
}

std::vector<Vec3> WaypointsGroup::GetPositions(bool worldSpace) const {
    std::vector<Vec3> out;
    out.reserve(waypoints.size());
    for (const Waypoint& w : waypoints) out.push_back(worldSpace ? w.position : w.localPosition);
    return out;
}

// This is the live list: after changing its size or order, call Refresh.
std::vector<Waypoint>& WaypointsGroup::GetWaypointChildren(bool) {
    return waypoints;
}

void WaypointsGroup::RemoveWaypoint(int index) {
    if (index < 0 || index >= static_cast<int>(waypoints.size())) return;
    waypoints.erase(waypoints.begin() + index);
    Refresh();
}

void WaypointsGroup::AddWaypointAfter(int index) {
    const int count = static_cast<int>(waypoints.size());
    Waypoint added;
    // The last index fails this test and appends, as does an index out of range. Between (0, 0, 0)
    // and (4, 0, 2) the new point is (2, 0, 1).
    if (index >= 0 && index < count - 1) {
        const std::size_t i = static_cast<std::size_t>(index);
        added.localPosition = (waypoints[i].localPosition + waypoints[i + 1].localPosition) * 0.5f;
        waypoints.insert(waypoints.begin() + index + 1, added);
    } else {
        if (count > 2) {
            const Vec3 last = waypoints[static_cast<std::size_t>(count - 1)].localPosition;
            const Vec3 before = waypoints[static_cast<std::size_t>(count - 2)].localPosition;
            const Vec3 step = last - before;
            const float length = glm::length(step);
            // Continues the last segment: after (0, 0, 0) and (0, 0, 2) the new point is (0, 0,
            // 7). Coinciding points give no direction, and the check avoids a division by zero.
            added.localPosition = length > 0.0f ? last + step / length * Waypoint::APPEND_STEP_METERS : last;
        }
        waypoints.push_back(added);
    }
    Refresh();
}

void WaypointsGroup::CalculateDistancesToNextPoint() {
    if (waypoints.size() < 2) return;
    for (std::size_t i = 0; i < waypoints.size(); ++i)
        waypoints[i].distanceToNextPoint =
            i + 1 < waypoints.size()
                ? math::Distance(waypoints[i].localPosition, waypoints[i + 1].localPosition)
                : 0.0f;
}

void WaypointsGroup::CalculateTotalDistance() {
    if (waypoints.size() < 2) return;
    totalDistance = 0.0f;
    for (const Waypoint& w : waypoints) totalDistance += w.distanceToNextPoint;
}

std::size_t WaypointsGroup::SegmentAt(float distance, float& along) const {
    // Needs two points or more, because the unsigned subtraction would wrap around; both callers
    // check this.
    const std::size_t last = waypoints.size() - 2;
    float left = std::max(distance, 0.0f);
    for (std::size_t i = 0; i < last; ++i) {
        // With lengths 3, 4 and 5, distance 5 leaves 2 after the first segment, which fits the
        // second: index 1, along 2. A distance exactly on a corner belongs to the segment that
        // ends there.
        if (left <= waypoints[i].distanceToNextPoint) {
            along = left;
            return i;
        }
        left -= waypoints[i].distanceToNextPoint;
    }
    along = left;
    return last;
}

Vec3 WaypointsGroup::GetPositionWithDistance(float distance) const {
    if (waypoints.size() < 2) return Vec3(0.0f);
    if (distance > totalDistance) return waypoints.back().position;
    float along = 0.0f;
    const std::size_t i = SegmentAt(distance, along);
    const float length = waypoints[i].distanceToNextPoint;
    // A segment of no length yields its start point instead of a division by zero.
    const float t = length > 0.0f ? std::clamp(along / length, 0.0f, 1.0f) : 0.0f;
    return glm::mix(waypoints[i].position, waypoints[i + 1].position, t);
}

// Past the end this keeps the last segment's direction. Coinciding points give a zero vector, so
// the result is not always of unit length.
Vec3 WaypointsGroup::GetDirectionWithDistance(float distance) const {
    if (waypoints.size() < 2) return Vec3(0.0f);
    float along = 0.0f;
    const std::size_t i = SegmentAt(distance, along);
    const Vec3 step = waypoints[i + 1].position - waypoints[i].position;
    const float length = glm::length(step);
    return length > 0.0f ? step / length : Vec3(0.0f);
}

}  // namespace tt
