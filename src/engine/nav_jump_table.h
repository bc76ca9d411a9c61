// NavJumpTable: for every cell of one NavGrid and each of the eight
// directions, how far the path search may run from that cell before it must
// stop: at the next jump point (a cell where a side opens up, so a turn may
// be needed there) or in front of a blocked cell. With these distances a
// straight or diagonal run costs one look-up instead of a scan. Owned by its
// NavGrid, rebuilt whole (one pass per direction) the first time a search
// needs it after the grid's cells changed; the buffer keeps its size.
#pragma once
#include <cstdint>
#include <vector>

namespace tt {

class NavGrid;

class NavJumpTable {
public:
    // East (+x), west, north (+z), south, then the diagonals.
    static constexpr int DIRECTIONS = 8;
    static constexpr int DX[DIRECTIONS] = {1, -1, 0, 0, 1, -1, 1, -1};
    static constexpr int DZ[DIRECTIONS] = {0, 0, 1, -1, 1, 1, -1, -1};
    static constexpr int Direction(int dx, int dz) {
        return dz == 0   ? (dx > 0 ? 0 : 1)
               : dx == 0 ? (dz > 0 ? 2 : 3)
                         : 4 + (dx < 0 ? 1 : 0) + (dz < 0 ? 2 : 0);
    }

    void Build(const NavGrid& grid);
    // From cell along direction: k > 0, a jump point k steps on; k <= 0, a blocked cell (or a corner the
    // diagonal may not cut) after -k free steps.
    int Steps(int cell, int direction) const {
        return steps[static_cast<std::size_t>(cell) * DIRECTIONS + static_cast<std::size_t>(direction)];
    }

private:
    // A longer run is broken by a jump point: one more node on the open list, never a wrong path.
    static constexpr int LONGEST_RUN = 32000;
    std::vector<std::int16_t> steps;
    // Scratch for Build, kept for the next one: walkable flags and one table per direction, padded.
    std::vector<std::uint8_t> open;
    std::vector<std::int16_t> plane;
};

}  // namespace tt
