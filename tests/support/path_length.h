// PathLengthXZ: the length of a path over the floor - the sum of its legs
// measured in the ground plane (heights ignored), as navigation measures a
// walk. Shared by the navigation tests and benchmarks.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/math.h"

namespace tt::test {

inline float PathLengthXZ(const std::vector<Vec3>& path) {
    float len = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i)
        len += glm::length(Vec2(path[i].x - path[i - 1].x, path[i].z - path[i - 1].z));
    return len;
}

}  // namespace tt::test
