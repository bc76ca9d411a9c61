// MatService: finds a product's look by colour group and material kind and
// paints a scene object with it (the first MeshRenderer on it or below).
// Static; the looks are organised on first use from MatCollection and kept
// for the run. Main thread, any frame phase.
#pragma once
#include "presentation/g_mat.h"

namespace tt {

class GameObject;

class MatService {
public:
    // The Normal look of the group.
    static const GMat* GetMat(MatColorGroup group) { return GetMat(group, MatType::Normal); }
    // Null (logged) when the collection has no such look.
    static const GMat* GetMat(MatColorGroup group, MatType type);
    static void UpdateObjectWithGMat(GameObject* obj, const GMat* look);
    static void UpdateObjectWithGMat(GameObject* obj, const GMat& look) { UpdateObjectWithGMat(obj, &look); }
    // Paints an item in its own look; an item without one (money, supplies)
    // keeps its blueprint colours rather than turning the record's black.
    static void PaintItem(GameObject* obj, const GMat& look) {
        if (look.HasLook()) UpdateObjectWithGMat(obj, look);
    }
    // Forget the organised looks (tests reloading the collection).
    static void ResetForTests();
};

}  // namespace tt
