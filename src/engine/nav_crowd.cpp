/*
 * Answers which agents touch a given one, using a spatial hash rebuilt at most once per frame
 * unless the crowd changes. Snapshot copies positions, radii and ids into parallel arrays and
 * files each agent under a bucket; Separation and SpotTaken then read only those copies. Snapshot
 * must therefore run before the queries, which report no push and no taken spot until it has.
 * Everything works on the ground plane, with world z stored in a Vec2's y.
 */
#include "engine/nav_crowd.h"

#include <algorithm>
#include <cmath>

#include "engine/path_follower.h"
#include "engine/transform.h"

namespace tt {

namespace {
constexpr std::size_t RESERVED_AGENTS = 512;
}

NavCrowd::NavCrowd() {
    agents.reserve(RESERVED_AGENTS);
    positions.reserve(RESERVED_AGENTS);
    radii.reserve(RESERVED_AGENTS);
    ids.reserve(RESERVED_AGENTS);
    next.reserve(RESERVED_AGENTS);
    heads.fill(-1);
}

void NavCrowd::Add(PathFollower* agent) {
    if (std::find(agents.begin(), agents.end(), agent) != agents.end()) return;
    agents.push_back(agent);
    // Forces a rebuild even within the same frame; until then the queries return their neutral
    // results.
    snapshotFrame = -1;
}

void NavCrowd::Remove(PathFollower* agent) {
    auto it = std::find(agents.begin(), agents.end(), agent);
    if (it == agents.end()) return;
    agents.erase(it);
    snapshotFrame = -1;
}

// Unsigned arithmetic lets negative cells and large products wrap in a defined way. The mask picks
// a valid bucket evenly only while BUCKETS is a power of two.
int NavCrowd::BucketOf(int cx, int cz) const {
    auto h = static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cz) * 19349663u;
    return static_cast<int>(h & (BUCKETS - 1));
}

void NavCrowd::Snapshot(std::int64_t frame) {
    if (frame == snapshotFrame) return;
    snapshotFrame = frame;
    const std::size_t n = agents.size();
    positions.resize(n);
    radii.resize(n);
    ids.resize(n);
    next.resize(n);
    heads.fill(-1);
    // The floor keeps cells from shrinking to almost nothing when the crowd is empty or all radii
    // are 0.
    float maxRadius = 0.05f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 p = agents[i]->transform()->Position();
        positions[i] = {p.x, p.z};
        radii[i] = std::max(agents[i]->radius(), 0.0f);
        ids[i] = agents[i]->InstanceId();
        maxRadius = std::max(maxRadius, radii[i]);
    }
    // Cells as wide as the widest touching pair, so neighbours are always in the 3x3 block around an agent.
    cellSize = 2.0f * maxRadius + CONTACT_SLACK;
    for (std::size_t i = 0; i < n; ++i) {
        next[i] = -1;
        // Such an agent keeps its array slot, so indices still line up, but joins no bucket and is
        // never seen as a neighbour.
        if (!std::isfinite(positions[i].x) || !std::isfinite(positions[i].y)) continue;
        int b = BucketOf(CellCoord(positions[i].x), CellCoord(positions[i].y));
        // Each bucket is a linked list threaded through next, newest first. If agents 0 and 3
        // share a bucket, heads gives 3, next[3] is 0 and next[0] is -1, the end.
        next[i] = heads[static_cast<std::size_t>(b)];
        heads[static_cast<std::size_t>(b)] = static_cast<std::int32_t>(i);
    }
}

// Distant cells can share a bucket, so fn also receives agents that are far away and must test the
// distance itself.
template <class Fn>
void NavCrowd::ForNeighbours(const Vec2& p, Fn&& fn) const {
    const int cx = CellCoord(p.x), cz = CellCoord(p.y);
    int seen[9];
    int seenCount = 0;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx) {
            int b = BucketOf(cx + dx, cz + dz);
            // Two cells may hash to one bucket; visit each bucket once.
            if (std::find(seen, seen + seenCount, b) != seen + seenCount) continue;
            seen[seenCount++] = b;
            for (int i = heads[static_cast<std::size_t>(b)]; i >= 0; i = next[static_cast<std::size_t>(i)])
                fn(static_cast<std::size_t>(i));
        }
}

Vec3 NavCrowd::Separation(const PathFollower* self, const Vec3& position, float radius) const {
    // Written as !(radius > 0) so that NaN is rejected along with zero and negative radii.
    if (snapshotFrame < 0 || !(radius > 0.0f) || !std::isfinite(position.x) || !std::isfinite(position.z))
        return Vec3(0.0f);
    const Vec2 p{position.x, position.z};
    const std::uint32_t selfId = self->InstanceId();
    Vec2 push{0.0f};
    ForNeighbours(p, [&](std::size_t i) {
        if (ids[i] == selfId) return;
        Vec2 d = p - positions[i];
        float minDist = radius + radii[i];
        float dist2 = glm::dot(d, d);
        if (dist2 >= minDist * minDist) return;
        float dist = std::sqrt(dist2);
        // Exactly on top of each other: split along x, by id, so the two go opposite ways.
        Vec2 dir = dist > 1e-4f ? d / dist : Vec2(selfId < ids[i] ? -1.0f : 1.0f, 0.0f);
        // Each agent takes half the overlap and leaves the rest to the other's own query. With
        // radii of 0.3 and centres 0.4 apart, the overlap is 0.2 and this one moves 0.1.
        push += dir * ((minDist - dist) * 0.5f);
    });
    return {push.x, 0.0f, push.y};
}

// A spot counts as taken when an agent touching this one is at least as close to it. At 1.0 from
// the spot, a touching neighbour at 0.8 takes it, while one at 1.2 does not.
bool NavCrowd::SpotTaken(const PathFollower* self, const Vec3& position, float radius,
                         const Vec3& spot) const {
    if (snapshotFrame < 0 || !std::isfinite(position.x) || !std::isfinite(position.z)) return false;
    const Vec2 p{position.x, position.z};
    const Vec2 s{spot.x, spot.z};
    const float mine = glm::length(p - s);
    const std::uint32_t selfId = self->InstanceId();
    bool taken = false;
    ForNeighbours(p, [&](std::size_t i) {
        // ForNeighbours cannot stop early, so once the answer is known the remaining calls return
        // at once.
        if (taken || ids[i] == selfId) return;
        float touch = radius + radii[i] + CONTACT_SLACK;
        Vec2 d = p - positions[i];
        if (glm::dot(d, d) > touch * touch) return;
        if (glm::length(positions[i] - s) <= mine) taken = true;
    });
    return taken;
}

}  // namespace tt
