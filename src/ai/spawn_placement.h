// PlaceSpawnedCharacter: puts a character just taken from its pool at its
// spawn spot without letting its path follower walk it back to where the
// pool parked it. Used by every spawn point; main thread, any phase.
#pragma once
#include "engine/math.h"

namespace tt {

class GameObject;

// localPosition is relative to the character's parent; rotation becomes identity.
void PlaceSpawnedCharacter(GameObject* character, const Vec3& localPosition);

}  // namespace tt
