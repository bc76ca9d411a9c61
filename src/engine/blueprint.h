// Blueprint: an authored object tree in JSON, loaded by resource path with
// Resources::Load<Blueprint>("Props/Crate") and cached for the run; built
// into live objects by Instantiate (engine/instantiate.h). A blueprint is
// just its parsed document: it is checked when it is instantiated, so the
// error lines name the file, the JSON path and the reason. Scenes are
// blueprints under "Scenes/" whose root lists the scene's root objects.

// Format. Node (every key optional):
//   { "name": "Shelf", "tag": "Untagged", "layer": "Default" | 0,
//     "active": true, "position": [x, y, z], "rotation": [x, y, z],
//     "scale": [x, y, z] | s,
//     "components": [ { "type": "BoxCollider", "enabled": true, "Size": [1, 2, 1] } ],
//     "children": [ node, ... ] }
//   position, rotation (Euler degrees, applied Z, X, Y) and scale are local.
//   A blueprint root's name defaults to its file name, a child's to "GameObject".
//   Component keys other than "type" and "enabled" are the fields its
//   Reflect() lists; a key no field reads is an error.
// Blueprint instance node: { "blueprint": "Props/Crate", ...node keys...,
//     "overrides": { "components": { "Crate": { "Capacity": 4 } },
//                    "children": { "Lid/Handle": { "active": false,
//                                  "components": { "Text": { "Value": "A" } } } } } }
//   builds the other blueprint in place; its node keys replace the other
//   root's, "components"/"children" add to it, and "overrides" change fields
//   of the root's components (by type name, the first of that type) and of
//   objects below it (by name path: node keys plus "components").
// Scene: { "objects": [ node, ... ] }.
// Ref fields: a name path "Child/Grandchild" from the root of the file the
//   value is written in ("." is that root itself; in a scene the first name is
//   a root object), or "" / null for none. A path or a component type that is
//   not there is an error.
// Keys starting with "//" are comments, anywhere.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/json.h"

namespace tt {

class Blueprint {
public:
    Blueprint() = default;
    // path: the resource path ("" for a blueprint made in code); the
    // document's root must be an object.
    Blueprint(std::string path, Json document);

    // Resources::Load<Blueprint> hook.
    static std::shared_ptr<Blueprint> FromJson(std::string_view path, Json& doc, std::string& error);

    const std::string& Path() const { return resourcePath; }
    // The file error lines name ("Props/Crate.json", or "<memory>").
    const std::string& FileName() const { return fileName; }
    const Json& Document() const { return document; }
    bool IsScene() const;

private:
    std::string resourcePath;
    std::string fileName = "<memory>";
    Json document = Json::object();
};

}  // namespace tt
