// Fuzz target: the blueprint and scene loader over the real content. The
// input is one document standing for a blueprint (or a scene, when it lists
// "objects"); planning it reads every component's fields, expands nested
// real blueprints and resolves Ref paths. Broken input must end as problems,
// never as a crash, a hang or runaway memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/blueprint.h"
#include "engine/blueprint_builder.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        tt::Log::SetMuted(true);
        tt::Resources::SetAssetRoot(TT_ASSET_DIR);
        return true;
    }();
    (void)ready;
    tt::Log::Clear();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tt::Json doc;
    std::string error;
    if (!tt::ParseJson(text, doc, error) || !doc.is_object()) return 0;
    tt::World world;
    tt::Blueprint blueprint("Fuzz/Input", std::move(doc));
    tt::BlueprintBuilder builder;
    const bool ok = blueprint.IsScene() ? builder.PlanScene(blueprint) : builder.PlanObject(blueprint);
    if (ok != builder.Problems().empty()) std::abort();
    return 0;
}
