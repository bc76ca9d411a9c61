#include "engine/nav_jump_table.h"

#include "engine/nav_grid.h"

namespace tt {

void NavJumpTable::Build(const NavGrid& grid) {
    const int w = grid.Width(), d = grid.Depth();
    steps.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(d) * DIRECTIONS, 0);
    auto open = [&grid](int x, int z) { return grid.IsWalkableCell(x, z); };
    auto at = [this, w](int x, int z, int dir) -> std::int32_t& {
        return steps[(static_cast<std::size_t>(z) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(x)) *
                         DIRECTIONS +
                     static_cast<std::size_t>(dir)];
    };
    // Straight directions first: a diagonal stops where one of its straight runs would.
    for (int dir = 0; dir < DIRECTIONS; ++dir) {
        const int dx = DX[dir], dz = DZ[dir];
        const bool diagonal = dx != 0 && dz != 0;
        const int alongX = Direction(dx, 0), alongZ = Direction(0, dz);
        // Each cell reads the one a step on, so walk against the direction.
        for (int zi = 0; zi < d; ++zi) {
            const int z = dz > 0 ? d - 1 - zi : zi;
            for (int xi = 0; xi < w; ++xi) {
                const int x = dx > 0 ? w - 1 - xi : xi;
                const int nx = x + dx, nz = z + dz;
                bool blocked = !open(nx, nz);
                bool jump = false;
                if (diagonal) {
                    // No cutting past a blocked corner.
                    blocked = blocked || !open(nx, z) || !open(x, nz);
                    jump = !blocked && (at(nx, nz, alongX) > 0 || at(nx, nz, alongZ) > 0);
                } else if (!blocked) {
                    // A side cell that opens up where the one beside us was blocked can only be turned into
                    // from the next cell: diagonal steps may not cut the corner.
                    const int px = dz, pz = dx;
                    jump = (open(nx + px, nz + pz) && !open(x + px, z + pz)) ||
                           (open(nx - px, nz - pz) && !open(x - px, z - pz));
                }
                std::int32_t& s = at(x, z, dir);
                if (blocked)
                    s = 0;
                else if (jump)
                    s = 1;
                else {
                    const std::int32_t next = at(nx, nz, dir);
                    s = next > 0 ? next + 1 : next - 1;
                }
            }
        }
    }
}

}  // namespace tt
