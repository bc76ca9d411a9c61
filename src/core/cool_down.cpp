/*
 * Works out cool-down times from clock values the caller supplies; a negative wait becomes zero,
 * which also keeps std::clamp's bounds in order.
 */
#include "core/cool_down.h"

#include <algorithm>

namespace tt {

std::int64_t CoolDown::Remaining(std::int64_t finishTime, std::int64_t now, std::int64_t waitSeconds) {
    const std::int64_t wait = std::max<std::int64_t>(waitSeconds, 0);
    return std::clamp<std::int64_t>(finishTime - now, 0, wait);
}

std::int64_t CoolDown::FinishFrom(std::int64_t now, std::int64_t waitSeconds) {
    return now + std::max<std::int64_t>(waitSeconds, 0);
}

}  // namespace tt
