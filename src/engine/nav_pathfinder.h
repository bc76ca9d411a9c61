// NavPathfinder: A* over a NavGrid (8 neighbours, no cutting past blocked
// corners, octile heuristic, indexed binary heap) with jump-point pruning:
// straight and diagonal runs are scanned without touching the open list, so
// only turning points are queued; paths stay shortest on the grid. The cell
// path is then smoothed by line of sight. Its node buffers grow to the largest grid once and are reused,
// so a query allocates nothing after warm-up (the caller's path vector keeps
// its capacity too). Owned by NavSystem; one query at a time, any phase.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace tt {

class NavGrid;

enum class NavPathStatus {
    Failed,    // no walkable cell near the start
    Partial,   // the goal is blocked or cut off: the path ends at the reachable point nearest to it
    Complete,  // the path ends at the goal
};

class NavPathfinder {
public:
    // How far a start inside a blocked cell may be moved to find the walkable area.
    static constexpr float START_SNAP_DISTANCE = 3.0f;

    // outPath starts at start (on the floor) and ends at the goal or the nearest reachable point.
    NavPathStatus FindPath(NavGrid& grid, const Vec3& start, const Vec3& goal, std::vector<Vec3>& outPath);
    void Reserve(int cellCount);
    // Jump points taken off the open list by the last search (0 when it needed none).
    int LastExpandedCount() const { return expanded; }

private:
    bool Search(const NavGrid& grid, int startIndex, int goalIndex);
    // First jump point from (x, z) on along (dx, dz), or -1.
    int Jump(const NavGrid& grid, int x, int z, int dx, int dz) const;
    int JumpStraight(const NavGrid& grid, int x, int z, int dx, int dz) const;
    void Reconstruct(const NavGrid& grid, int goalIndex);
    void Smooth(const NavGrid& grid, const Vec3& start, const Vec3& goal, std::vector<Vec3>& out);
    void HeapPush(int node);
    void HeapUpdate(int node);
    int HeapPop();
    void SiftUp(int pos);
    void SiftDown(int pos);

    static constexpr std::uint8_t OPEN = 1;
    static constexpr std::uint8_t CLOSED = 2;
    std::vector<float> g;
    std::vector<float> f;
    std::vector<std::int32_t> parent;
    std::vector<std::uint32_t>
        stamp;  // a node's entries are valid only when its stamp is the current search's
    std::vector<std::uint8_t> state;
    std::vector<std::int32_t> heap;
    std::vector<std::int32_t> heapPos;
    std::vector<std::int32_t> cellPath;
    std::vector<Vec3> candidates;
    std::vector<std::int32_t> candidateCells;  // each candidate's index in cellPath
    std::uint32_t searchStamp = 0;
    int goalX = 0;
    int goalZ = 0;
    int expanded = 0;
};

}  // namespace tt
