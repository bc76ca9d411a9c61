#include "engine/nav_jump_table.h"

#include "engine/nav_grid.h"

namespace tt {

void NavJumpTable::Build(const NavGrid& grid) {
    const int w = grid.Width(), d = grid.Depth();
    const auto cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(d);
    steps.resize(cells * DIRECTIONS);
    // The cells with a ring of blocked ones around them, so no step needs a bounds check.
    const int pw = w + 2;
    const auto padded = static_cast<std::size_t>(pw) * static_cast<std::size_t>(d + 2);
    open.assign(padded, 0);
    plane.assign(padded * DIRECTIONS, 0);
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x)
            open[static_cast<std::size_t>((z + 1) * pw + x + 1)] = grid.IsWalkableCell(x, z) ? 1 : 0;
    const std::uint8_t* o = open.data();
    // Straight directions first: a diagonal stops where one of its straight runs would.
    for (int dir = 0; dir < DIRECTIONS; ++dir) {
        const int dx = DX[dir], dz = DZ[dir];
        const bool diagonal = dx != 0 && dz != 0;
        std::int16_t* p = plane.data() + static_cast<std::size_t>(dir) * padded;
        const std::int16_t* alongX = plane.data() + static_cast<std::size_t>(Direction(dx, 0)) * padded;
        const std::int16_t* alongZ = plane.data() + static_cast<std::size_t>(Direction(0, dz)) * padded;
        const int step = dx + dz * pw;
        const int side = dz + dx * pw;  // one cell across the run
        // Each cell reads the one a step on, so walk against the direction.
        for (int zi = 0; zi < d; ++zi) {
            const int z = dz > 0 ? d - 1 - zi : zi;
            for (int xi = 0; xi < w; ++xi) {
                const int x = dx > 0 ? w - 1 - xi : xi;
                const int i = (z + 1) * pw + x + 1, n = i + step;
                bool jump = false;
                if (!o[n]) {
                    p[i] = 0;
                    continue;
                }
                if (diagonal) {
                    // No cutting past a blocked corner.
                    if (!o[i + dx] || !o[i + dz * pw]) {
                        p[i] = 0;
                        continue;
                    }
                    jump = alongX[n] > 0 || alongZ[n] > 0;
                } else {
                    // A side cell that opens up where the one beside us was blocked can only be turned
                    // into from the next cell: diagonal steps may not cut the corner.
                    jump = (o[n + side] && !o[i + side]) || (o[n - side] && !o[i - side]);
                }
                const int next = p[n];
                if (jump || next >= LONGEST_RUN || next <= -LONGEST_RUN)
                    p[i] = 1;
                else
                    p[i] = static_cast<std::int16_t>(next > 0 ? next + 1 : next - 1);
            }
        }
    }
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x) {
            std::int16_t* out = steps.data() + (static_cast<std::size_t>(z) * static_cast<std::size_t>(w) +
                                                static_cast<std::size_t>(x)) *
                                                   DIRECTIONS;
            const auto i = static_cast<std::size_t>((z + 1) * pw + x + 1);
            for (int dir = 0; dir < DIRECTIONS; ++dir)
                out[dir] = plane[static_cast<std::size_t>(dir) * padded + i];
        }
}

}  // namespace tt
