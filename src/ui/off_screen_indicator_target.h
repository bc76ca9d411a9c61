// OffScreenIndicatorTarget: marks a scene object the screen-edge arrow should
// point at while the component exists. Added and removed by the off-screen
// indicator panel; the OffScreenIndicator reads the live targets each
// LateUpdate. Registered while enabled; main thread.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class OffScreenIndicatorTarget : public Component {
public:
    TT_COMPONENT(OffScreenIndicatorTarget)
    void OnEnable() override;
    void OnDisable() override;

    // Enabled targets; entries of destroyed ones read null until the next change.
    static const std::vector<Ref<OffScreenIndicatorTarget>>& Active();

private:
    static std::vector<Ref<OffScreenIndicatorTarget>>& Registry();
};

}  // namespace tt
