// BlueprintBuilder: turns blueprint and scene documents into live objects in
// two steps, so broken content leaves nothing behind. Plan checks the whole
// tree without touching the World (components are made and filled while
// detached, nested blueprints expanded, Ref paths resolved); Create makes the
// objects with inactive roots, attaches the components and assigns the Refs;
// Activate switches on the roots marked active, so Awake sees every field.
// One per instantiate or scene load, on the stack (Instantiate, SceneManager,
// the content checker). The format is documented in engine/blueprint.h.
// Object depth and the number of objects per build are capped (MAX_DEPTH,
// MAX_OBJECTS), nested blueprints included.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/function.h"
#include "engine/json.h"

namespace tt {

class Blueprint;
class Component;
class GameObject;
class Transform;

struct ContentProblem {
    std::string file;    // "Props/Crate.json"
    std::string path;    // "$.children[0].components[1].Size"
    std::string reason;  // "expected a number, got a string"
    std::string Line() const { return file + ": " + path + ": " + reason; }
};

class BlueprintBuilder {
public:
    // Limits on what one build may make, so hostile or runaway content fails
    // with a problem instead of exhausting the stack or the memory. Real
    // scenes stay far below both.
    static constexpr int MAX_DEPTH = 48;
    static constexpr int MAX_OBJECTS = 50000;

    BlueprintBuilder();
    ~BlueprintBuilder();
    BlueprintBuilder(const BlueprintBuilder&) = delete;
    BlueprintBuilder& operator=(const BlueprintBuilder&) = delete;

    // One root object from a blueprint. False when anything is broken.
    bool PlanObject(const Blueprint& blueprint);
    // The root objects a scene lists under "objects".
    bool PlanScene(const Blueprint& scene);
    // A node made in code (cloning): Ref values may also be "@<handle>:<generation>"
    // naming a live object outside the tree.
    bool PlanNode(const Json& node, std::string fileLabel);

    // Every component planned so far, filled from the content but not yet on an
    // object (before Create): for tools that read authored fields of a whole
    // scene without building it.
    void ForEachPlannedComponent(Func<void(const Component&)> visit) const;

    // Only after a successful Plan. Roots are created inactive under parent
    // (null: scene roots of the current scene) with every Ref assigned.
    const std::vector<GameObject*>& Create(Transform* parent);
    // Activates each created root whose content says "active".
    void Activate();

    bool Ok() const;
    const std::vector<ContentProblem>& Problems() const;
    // One error line per problem (at most a screenful) and a closing line naming what failed.
    void LogProblems(std::string_view what) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace tt
