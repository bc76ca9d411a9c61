// TweenManager: advances every live tween. Placeholder until tweens land.
#pragma once

namespace tt {

class TweenManager {
public:
    void Update(float, float) {}
};

}  // namespace tt
