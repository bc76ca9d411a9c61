// NavPathfinder: A* over a NavGrid (8 neighbours, no cutting past blocked
// corners, octile heuristic, binary heap) with jump-point pruning: straight
// and diagonal runs are read from the grid's jump table without touching the
// open list, so only turning points are queued; paths stay shortest on the
// grid. The cell path is then smoothed by line of sight and its turns pulled
// in towards the corners they bend around. Its node buffers grow to the
// largest grid once and are reused, so a query allocates nothing after
// warm-up (the caller's path vector keeps its capacity too). Owned by
// NavSystem; one query at a time, any phase.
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
    // Metres along the grid moves of the last search's cell path, before smoothing (-1 when the
    // query needed no search).
    float LastGridCost() const { return gridCost; }

private:
    struct Node {
        std::int32_t parent = -1;
        std::uint32_t stamp = 0;    // the node's entries are valid only when this is the current search's
        std::int32_t heapPos = -1;  // -1 once taken off the open list
        std::int8_t dirX = 0;       // the step it was reached with
        std::int8_t dirZ = 0;
    };
    struct HeapEntry {
        float f = 0.0f;
        float g = 0.0f;
        std::int32_t node = -1;
        // Lower cost first; among equals the one farther along.
        bool Before(const HeapEntry& o) const { return f < o.f || (f == o.f && g > o.g); }
    };

    bool Search(const NavGrid& grid, int startIndex, int goalIndex);
    // First jump point after cell (x, z) along (dx, dz); false when the run ends at a wall.
    bool Jump(const NavGrid& grid, int cell, int x, int z, int dx, int dz, int& jx, int& jz) const;
    void Reconstruct(const NavGrid& grid, int goalIndex);
    void Smooth(const NavGrid& grid, const Vec3& start, const Vec3& goal, std::vector<Vec3>& out);
    void Tighten(const NavGrid& grid, std::size_t firstTurn, std::vector<Vec3>& out) const;
    void HeapPush(const HeapEntry& e);
    HeapEntry HeapPop();
    void Place(int pos, const HeapEntry& e);
    void SiftUp(int pos);
    void SiftDown(int pos);

    std::vector<Node> nodes;
    std::vector<HeapEntry> heap;
    std::vector<std::int32_t> cellPath;
    std::vector<Vec3> candidates;
    std::vector<std::int32_t> candidateCells;  // each candidate's index in cellPath
    std::uint32_t searchStamp = 0;
    int goalX = 0;
    int goalZ = 0;
    int expanded = 0;
    float gridCost = -1.0f;
};

}  // namespace tt
