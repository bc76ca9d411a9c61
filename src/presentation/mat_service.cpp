/*
 * Finds looks in a fixed table indexed by colour group and material type, and applies a look to an
 * object's renderer. The first look-up fills the table from the collection asset; later ones only
 * index it. Returned pointers lead into that static table, so callers don't own them, and a reset
 * for tests empties what they point to.
 */
#include "presentation/mat_service.h"

#include <array>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/resources.h"
#include "presentation/mat_collection.h"

namespace tt {

TT_REGISTER_ASSET(MatCollection, "Configurations/MatCollection");

namespace {
// These sizes admit groups 0 to 6 and types 0 to 3. An enum member added beyond them is skipped on
// loading and not found by look-ups until the size here grows too.
constexpr std::size_t GROUPS = 7;
constexpr std::size_t TYPES = 4;

// Both enums are small and dense, so a flat table replaces the nested maps.
struct Organized {
    bool ready = false;
    std::array<std::array<Optional<GMat>, TYPES>, GROUPS> mats{};
};

Organized& State() {
    static Organized s;
    return s;
}

// A negative enum value turns into a huge number in the cast, so the upper bound rejects it as
// well.
bool InRange(MatColorGroup g, MatType t) {
    auto gi = static_cast<std::size_t>(g);
    auto ti = static_cast<std::size_t>(t);
    return gi < GROUPS && ti < TYPES;
}

Organized& Ensure() {
    Organized& s = State();
    if (s.ready) return s;
    // Set before the load, so a failed load is not tried again: the table stays empty and each
    // later GetMat logs its own missing look.
    s.ready = true;
    const MatCollection* collection = Resources::Load<MatCollection>(MatCollection::PATH);
    if (!collection) {
        Log::Error("MatService: {} could not be loaded", MatCollection::PATH);
        return s;
    }
    for (const GMat& m : collection->mats) {
        if (!InRange(m.matColorGroup, m.matType)) continue;
        Optional<GMat>& slot =
            s.mats[static_cast<std::size_t>(m.matColorGroup)][static_cast<std::size_t>(m.matType)];
        // The first entry for a group and type wins; later ones are reported and dropped.
        if (slot.Enabled) {
            Log::Error("Duplicate Mat, Mat Color Group: {}, Mat Type: {}", EnumName(m.matColorGroup),
                       EnumName(m.matType));
            continue;
        }
        slot.Set(m);
    }
    return s;
}
}  // namespace

const GMat* MatService::GetMat(MatColorGroup group, MatType type) {
    Organized& s = Ensure();
    if (InRange(group, type)) {
        const Optional<GMat>& slot = s.mats[static_cast<std::size_t>(group)][static_cast<std::size_t>(type)];
        if (slot.Enabled) return &slot.Value;
    }
    Log::Error("MatService: no look for {} / {}", EnumName(group), EnumName(type));
    return nullptr;
}

void MatService::UpdateObjectWithGMat(GameObject* obj, const GMat* look) {
    if (!look) {
        Log::Error("GMat is null, UpdateObjectWithGMat()");
        return;
    }
    // An object that is no longer alive is passed over without a log, whereas a null look or a
    // missing renderer is reported.
    if (!IsAlive(obj)) return;
    MeshRenderer* renderer = obj->GetComponentInChildren<MeshRenderer>(true);
    if (!renderer) {
        Log::Error("{} Has no Renderer, can't update GMat", obj->name());
        return;
    }
    // Our materials are a kind plus a colour: a look with a material brings both,
    // a look without one recolours the renderer and keeps its kind.
    if (look->Material.Enabled) renderer->Material = look->Material.Value;
    renderer->BaseColor = look->color;
}

void MatService::ResetForTests() {
    State() = Organized{};
}

}  // namespace tt
