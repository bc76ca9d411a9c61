// AutopilotGoodsFill: how the goods goals (fetch and stock) read a container
// station - the station as a container, how full it is (0 empty .. 1 full, an
// endless source never filling up) and how many metres a full one weighs in
// their choice. Header only; read while the brain plans (fixed step).
#pragma once
#include <algorithm>

#include "interactables/container_interactable.h"

namespace tt::AutopilotGoodsFill {

// A full shelf counts as this much farther, and a full source as this much
// nearer: of two a few steps apart, the emptier shelf is stocked first and
// the fuller source emptied first.
inline constexpr float FULL_EXTRA_METERS = 8.0f;

inline ContainerInteractable* AsContainer(Interactable& station) {
    if (station.interactableType() != InteractableType::Container) return nullptr;
    return dynamic_cast<ContainerInteractable*>(&station);
}

inline float FillOf(const ContainerInteractable& station) {
    if (station.isLimitless) return 0.0f;
    const int capacity = std::max(1, station.GetCapacity());
    return static_cast<float>(station.ownedItemAmount) / static_cast<float>(capacity);
}

}  // namespace tt::AutopilotGoodsFill
