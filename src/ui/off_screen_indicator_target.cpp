/*
 * Keeps one program-wide list of enabled targets: OnEnable adds the component, OnDisable takes it
 * out, and Active lends the list read-only.
 */
#include "ui/off_screen_indicator_target.h"

#include <algorithm>

namespace tt {

TT_REGISTER_COMPONENT(OffScreenIndicatorTarget)

std::vector<Ref<OffScreenIndicatorTarget>>& OffScreenIndicatorTarget::Registry() {
    static std::vector<Ref<OffScreenIndicatorTarget>> targets = [] {
        std::vector<Ref<OffScreenIndicatorTarget>> v;
        v.reserve(16);
        return v;
    }();
    return targets;
}

const std::vector<Ref<OffScreenIndicatorTarget>>& OffScreenIndicatorTarget::Active() {
    return Registry();
}

void OffScreenIndicatorTarget::OnEnable() {
    auto& r = Registry();
    // Entries of destroyed components read null; sweeping them on each change keeps the list from
    // filling up with dead references.
    std::erase_if(r, [](const Ref<OffScreenIndicatorTarget>& t) { return !t; });
    r.push_back(this);
}

void OffScreenIndicatorTarget::OnDisable() {
    std::erase_if(Registry(),
                  [this](const Ref<OffScreenIndicatorTarget>& t) { return !t || t.Get() == this; });
}

}  // namespace tt
