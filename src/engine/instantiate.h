// Instantiate: builds live objects from a blueprint, or clones a live object.
// The new tree is complete (fields read, Ref paths assigned) before its root
// is activated, so Awake and OnEnable see authored values, in tree order;
// broken content logs file, JSON path and reason and builds nothing (null).
// Objects made during a frame phase start in the next one. Main thread, any
// phase; frequent objects should come from pools rather than from here.
#pragma once
#include "engine/json.h"
#include "engine/math.h"

namespace tt {

class Blueprint;
class GameObject;
class Transform;

// parent null: a root object of the current scene. Local values as authored.
GameObject* Instantiate(const Blueprint& blueprint, Transform* parent = nullptr);
// Null blueprint (a failed Resources::Load) logs and answers null.
GameObject* Instantiate(const Blueprint* blueprint, Transform* parent = nullptr);
// Placed at a world position and rotation before it activates.
GameObject* Instantiate(const Blueprint& blueprint, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// A copy of original and its children through their reflected fields: Refs
// into the copied tree point into the copy, Refs outside it stay as they were.
// Components without a registered type are not copied (one warning each).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

// The blueprint node that would rebuild root (and its children) with their
// reflected fields. Refs outside root are written as null unless
// keepOutsideRefs (then as live handles, usable only while those live).
Json WriteBlueprintNode(GameObject& root, bool keepOutsideRefs = false);

}  // namespace tt
