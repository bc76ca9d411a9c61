#include "core/game_utility.h"

#include <algorithm>

#include "core/configuration_service.h"
#include "engine/transform.h"

namespace tt {

float GameUtility::GetJumpPower(const Transform* obj, const Vec3& targetPos) {
    float height = std::min(std::max(obj->Position().y, targetPos.y), 3.0f);
    return height + glm::length(obj->LocalScale()) * ConfigurationService::Configurations().AnimJumpPower;
}

float GameUtility::GetJumpPowerLocal(const Transform* obj, const Vec3& targetPos) {
    float height = std::min(std::max(obj->Position().y, targetPos.y), 2.0f);
    return height + ConfigurationService::Configurations().AnimJumpPower;
}

}  // namespace tt
