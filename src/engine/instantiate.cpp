/*
 * Turns blueprints and live objects into new object trees along one path: a BlueprintBuilder plans
 * the tree first, and Build creates, places and activates it only if the plan succeeded. Cloning a
 * live object first writes it as a blueprint node, so the copy carries just what WriteNode puts
 * down. That node leaves out values equal to the ones tested there, such as scale 1 or layer 0, so
 * those tests must agree with what the builder assumes for a missing key.
 */
#include "engine/instantiate.h"

#include "engine/blueprint.h"
#include "engine/blueprint_builder.h"
#include "engine/game_object.h"
#include "engine/json_writer.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace tt {

namespace {

// Call only after a plan succeeded: front() needs at least one created object, and the first one
// is taken as the root.
GameObject* Build(BlueprintBuilder& b, Transform* parent, const Vec3* position, const Quat* rotation) {
    GameObject* root = b.Create(parent).front();
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    b.Activate();
    return root;
}

GameObject* InstantiateImpl(const Blueprint& bp, Transform* parent, const Vec3* position,
                            const Quat* rotation) {
    BlueprintBuilder b;
    if (!b.PlanObject(bp)) {
        b.LogProblems("Instantiate '" + (bp.Path().empty() ? bp.FileName() : bp.Path()) + "'");
        return nullptr;
    }
    return Build(b, parent, position, rotation);
}

// root stays the top of the copied tree through the whole recursion, not the node being written,
// so a reference between two distant branches still counts as inside.
Json WriteNode(GameObject& go, const Transform* root, bool keepOutsideRefs) {
    Json n = Json::object();
    n["name"] = go.name();
    if (go.tag() != "Untagged") n["tag"] = go.tag();
    if (go.layer() != 0) {
        const std::string& layerName = Layers::LayerToName(go.layer());
        if (layerName.empty())
            n["layer"] = go.layer();
        else
            n["layer"] = layerName;
    }
    if (!go.activeSelf()) n["active"] = false;
    Transform* t = go.transform();
    // VecJson gets a pointer to x and a count, which relies on x, y and z lying next to each
    // other.
    if (t->LocalPosition() != Vec3(0)) n["position"] = JsonWriter::VecJson(&t->LocalPosition().x, 3);
    if (t->LocalRotation() != math::Identity()) n["rotation"] = JsonWriter::EulerJson(t->LocalRotation());
    if (t->LocalScale() != Vec3(1)) n["scale"] = JsonWriter::VecJson(&t->LocalScale().x, 3);

    Json comps = Json::array();
    for (auto& c : go.Components()) {
        // The transform is skipped because its values already stand on the node itself.
        if (c.get() == t || c->IsDestroyPending()) continue;
        const char* type = c->TypeName();
        if (!*type) {
            Log::Warning("'{}' has a component without a registered type; it is not copied", go.name());
            continue;
        }
        Json cj = Json::object();
        cj["type"] = type;
        if (!c->enabled()) cj["enabled"] = false;
        JsonWriter w({.enumsAsNumbers = false, .refRoot = root, .instanceRefs = keepOutsideRefs});
        Json fields = w.Write(*c);
        // Fields sit flat beside "type" and "enabled", so a reflected field must use neither name:
        // the assignment would replace the entry.
        for (auto it = fields.begin(); it != fields.end(); ++it) cj[it.key()] = *it;
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) n["components"] = std::move(comps);

    Json kids = Json::array();
    for (Transform* child : t->Children())
        if (!child->gameObject()->IsDestroyPending())
            kids.push_back(WriteNode(*child->gameObject(), root, keepOutsideRefs));
    if (!kids.empty()) n["children"] = std::move(kids);
    return n;
}

}  // namespace

GameObject* Instantiate(const Blueprint& bp, Transform* parent) {
    return InstantiateImpl(bp, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Blueprint* bp, Transform* parent) {
    if (!bp) {
        Log::Error("Instantiate: no blueprint (it did not load)");
        return nullptr;
    }
    return InstantiateImpl(*bp, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Blueprint& bp, const Vec3& position, const Quat& rotation, Transform* parent) {
    return InstantiateImpl(bp, parent, &position, &rotation);
}

Json WriteBlueprintNode(GameObject& root, bool keepOutsideRefs) {
    return WriteNode(root, root.transform(), keepOutsideRefs);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!IsAlive(original)) {
        Log::Error("Instantiate: the original object is gone");
        return nullptr;
    }
    // Passing true is fine here because the node is planned and built within this call and then
    // dropped, so its live handles are not kept in a stored document.
    Json node = WriteBlueprintNode(*original, true);
    BlueprintBuilder b;
    if (!b.PlanNode(node, "copy of '" + original->name() + "'")) {
        b.LogProblems("Instantiate copy of '" + original->name() + "'");
        return nullptr;
    }
    return Build(b, parent, nullptr, nullptr);
}

}  // namespace tt
