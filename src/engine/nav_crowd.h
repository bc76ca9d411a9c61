// NavCrowd: where every enabled PathFollower stands, in a spatial hash, so
// each can step out of its neighbours' way. Positions are snapshotted once
// per frame (by the first follower that asks during Update) and every
// follower reads the same snapshot, so the result does not depend on update
// order. Owned by NavSystem; followers join while enabled. Fixed-size
// buckets and reused arrays: no allocation per frame.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace tt {

class PathFollower;

class NavCrowd {
public:
    NavCrowd();
    void Add(PathFollower* agent);
    void Remove(PathFollower* agent);
    int Count() const { return static_cast<int>(agents.size()); }

    // Takes the snapshot unless this frame already has one.
    void Snapshot(std::int64_t frame);
    // Displacement that resolves the agent's half of every overlap with its
    // neighbours (the neighbour moves the other half). Zero when alone.
    Vec3 Separation(const PathFollower* self, const Vec3& position, float radius) const;
    // Whether a neighbour touching the agent stands at least as near to spot as the agent does
    // (then the spot is taken, and walking on would only press into the neighbour).
    bool SpotTaken(const PathFollower* self, const Vec3& position, float radius, const Vec3& spot) const;
    // How close two agents count as touching, beyond the sum of their radii.
    static constexpr float CONTACT_SLACK = 0.05f;

private:
    static constexpr int BUCKETS = 1024;
    int BucketOf(int cx, int cz) const;
    int CellCoord(float v) const { return static_cast<int>(std::floor(v / cellSize)); }
    // Calls fn(index) for every agent in the 3x3 cells around p, each once.
    template <class Fn>
    void ForNeighbours(const Vec2& p, Fn&& fn) const;

    std::vector<PathFollower*> agents;
    std::vector<Vec2> positions;
    std::vector<float> radii;
    std::vector<std::uint32_t> ids;
    std::vector<std::int32_t> next;  // bucket chains
    std::array<std::int32_t, BUCKETS> heads{};
    float cellSize = 1.0f;
    std::int64_t snapshotFrame = -1;
};

}  // namespace tt
