/*
 * Wraps a parsed JSON document with its resource path and tells scenes from single objects.
 */
#include "engine/blueprint.h"

#include "engine/resources.h"

namespace tt {

Blueprint::Blueprint(std::string path, Json doc) : resourcePath(std::move(path)), document(std::move(doc)) {
    if (!resourcePath.empty()) fileName = Resources::FileNameOf(resourcePath);
}

std::shared_ptr<Blueprint> Blueprint::FromJson(std::string_view path, Json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = std::string("$: expected an object at the root, got ") + JsonKindName(doc);
        return nullptr;
    }
    // The document is moved out of the caller's doc, but only once the root check has passed.
    return std::make_shared<Blueprint>(std::string(path), std::move(doc));
}

// The key alone decides; whether it holds an array is checked in BlueprintBuilder::PlanScene.
bool Blueprint::IsScene() const {
    return document.is_object() && document.contains("objects");
}

}  // namespace tt
