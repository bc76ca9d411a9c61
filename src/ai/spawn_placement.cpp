/*
 * Moves a character in local space, then gives the resulting world position to its path follower,
 * which is off during the move and gets its earlier enabled state back.
 */
#include "ai/spawn_placement.h"

#include "engine/game_object.h"
#include "engine/path_follower.h"
#include "engine/transform.h"

namespace tt {

void PlaceSpawnedCharacter(GameObject* character, const Vec3& localPosition) {
    if (!character) return;
    PathFollower* follower = character->GetComponent<PathFollower>();
    const bool wasEnabled = follower && follower->enabled();
    if (wasEnabled) follower->SetEnabled(false);
    character->transform()->SetLocalPosition(localPosition);
    character->transform()->SetLocalRotation(math::Identity());
    // A disabled follower is teleported too, so it starts from here once enabled.
    if (follower) follower->Teleport(character->transform()->Position());
    if (wasEnabled) follower->SetEnabled(true);
}

}  // namespace tt
