// A plain grid search for navigation tests to measure the real path search
// against: no pruning, no tables, nothing the real one could share a fault with.
#pragma once
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

#include "engine/nav_grid.h"

namespace tt::test {

// Plain Dijkstra over the same moves (8 ways, no corner cutting), in metres between cell centres.
inline float ReferenceCost(const NavGrid& g, int from, int to) {
    std::vector<float> dist(static_cast<std::size_t>(g.CellCount()), 1e30f);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[static_cast<std::size_t>(from)] = 0;
    open.push({0, from});
    while (!open.empty()) {
        auto [d, n] = open.top();
        open.pop();
        if (d > dist[static_cast<std::size_t>(n)]) continue;
        if (n == to) return d * g.CellSize();
        int x = n % g.Width(), z = n / g.Width();
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((!dx && !dz) || !g.IsWalkableCell(x + dx, z + dz)) continue;
                if (dx && dz && (!g.IsWalkableCell(x + dx, z) || !g.IsWalkableCell(x, z + dz))) continue;
                float nd = d + ((dx && dz) ? std::sqrt(2.0f) : 1.0f);
                int m = g.Index(x + dx, z + dz);
                if (nd < dist[static_cast<std::size_t>(m)]) {
                    dist[static_cast<std::size_t>(m)] = nd;
                    open.push({nd, m});
                }
            }
    }
    return -1.0f;
}

}  // namespace tt::test
