// SceneManager: loads scenes by name at the end of a frame. Placeholder until scenes land.
#pragma once

namespace tt {

class SceneManager {
public:
    void ApplyPending() {}
};

}  // namespace tt
