#include "engine/blueprint_builder.h"

#include <cassert>
#include <cstdlib>
#include <initializer_list>

#include "engine/blueprint.h"
#include "engine/component_factory.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"

namespace tt {

namespace {

// The component is already made and filled while planning; CreateNode hands this same instance to
// the live object.
struct PlannedComponent {
    std::unique_ptr<Component> instance;
    bool enabled = true;
};

// The defaults here are what a node gets for each key it leaves out.
struct PlannedNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    Quat rotation = math::Identity();
    Vec3 scale{1, 1, 1};
    std::vector<PlannedComponent> components;
    std::vector<std::unique_ptr<PlannedNode>> children;
    // Set by CreateNode and read when Create assigns the refs, which is how a planned target
    // becomes a live one.
    GameObject* built = nullptr;
};

// One document: the file its values come from and the root its Ref paths start at.
struct Scope {
    std::string file;
    PlannedNode* root = nullptr;
    bool isScene = false;  // root is the scene's invisible parent of its objects
    // Gathered while the document is planned, then emptied by ResolveRefs.
    std::vector<JsonRefRequest> refs;
};

// A reference waiting for its target to exist. With both pointers null, the field is assigned
// null.
struct PlannedRef {
    PlannedNode* node = nullptr;     // inside the tree
    GameObject* external = nullptr;  // a live object (clones only)
    Func<void(GameObject*)> assign;
};

const char* const NODE_KEYS[] = {"name",  "tag",        "layer",    "active",    "position", "rotation",
                                 "scale", "components", "children", "blueprint", "overrides"};
// Has no children, blueprint or overrides: an override reaches a deeper object through its path
// key, and cannot add objects.
const char* const OVERRIDE_NODE_KEYS[] = {"name",     "tag",      "layer", "active",
                                          "position", "rotation", "scale", "components"};

template <std::size_t N>
bool IsOneOf(std::string_view key, const char* const (&keys)[N]) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// "Props/Crate" gives "Crate"; a path without a slash is returned whole.
std::string_view LastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Walks down one name at a time: "Lid/Handle" finds the child Lid, then Handle among Lid's
// children. Where siblings share a name the first one wins, with no second try through the others.
// An empty path returns the starting node, and a missing name returns null.
PlannedNode* FindBelow(PlannedNode* from, std::string_view path) {
    PlannedNode* cur = from;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        PlannedNode* next = nullptr;
        for (auto& c : cur->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur;
}

// Transform is named first by hand because it is never among the planned components.
std::string ComponentList(const PlannedNode& n) {
    std::string out = "Transform";
    for (auto& c : n.components) out += std::string(", ") + c.instance->TypeName();
    return out;
}

}  // namespace

struct BlueprintBuilder::Impl {
    std::vector<ContentProblem> problems;
    // Shared by nested blueprints, so a chain of files cannot get round the depth limit.
    int depth = 0;           // object levels below the outermost root being planned
    int plannedObjects = 0;  // in this whole build, nested blueprints included
    // Once set, every further PlanInto returns at once, so the limit is reported a single time.
    bool tooManyObjects = false;
    std::vector<std::unique_ptr<PlannedNode>> roots;
    std::vector<PlannedRef> plannedRefs;
    // Paths of the blueprints now being planned, outermost first; PlanNested uses it to find
    // cycles.
    std::vector<std::string> includeStack;
    // Runs parallel to roots: created[i] is built from roots[i], and Activate relies on that.
    std::vector<GameObject*> created;
    // Allows "@index:generation" targets, which name live objects; on only while PlanNode runs.
    bool instanceRefs = false;
    bool planned = false;

    void Problem(const Scope& s, std::string path, std::string reason) {
        problems.push_back({s.file, std::move(path), std::move(reason)});
    }

    // Fields are read into the instance itself, so an override can run this again on a component
    // that its own blueprint has already filled. The skip keys are those the caller handles, which
    // the reader would otherwise meet as keys no field reads. Errors and refs go to the scope of
    // the document that wrote the values.
    void ReadComponentFields(const Json& fields, const std::string& path, Scope& scope, Component& c,
                             std::initializer_list<const char*> skip) {
        JsonReader r(fields, path);
        for (const char* k : skip) r.SkipKey(k);
        r.Read(c);
        for (const JsonError& e : r.Errors()) Problem(scope, e.path, e.reason);
        for (JsonRefRequest& ref : r.RefRequests()) scope.refs.push_back(std::move(ref));
    }

    // name, tag, layer, active, position, rotation, scale.
    void ReadNodeKeys(const Json& node, const std::string& path, Scope& scope, PlannedNode& out) {
        std::string reason;
        // A key that is absent leaves out as it was. That lets the same code fill a new node, put
        // an instance node's keys over the nested root's, and apply an override.
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string())
                out.name = it->get<std::string>();
            else
                Problem(scope, path + ".name", std::string("expected a string, got ") + JsonKindName(*it));
        }
        if (auto it = node.find("tag"); it != node.end()) {
            if (it->is_string())
                out.tag = it->get<std::string>();
            else
                Problem(scope, path + ".tag", std::string("expected a string, got ") + JsonKindName(*it));
        }
        if (auto it = node.find("layer"); it != node.end()) {
            if (it->is_string()) {
                int layer = Layers::NameToLayer(it->get_ref<const std::string&>());
                if (layer < 0)
                    Problem(scope, path + ".layer", "unknown layer '" + it->get<std::string>() + "'");
                else
                    out.layer = layer;
            } else if (it->is_number_integer() && it->get<std::int64_t>() >= 0 &&
                       it->get<std::int64_t>() < Layers::COUNT) {
                // The range was tested on the 64-bit value, so 4294967296 is refused rather than
                // narrowed to 0.
                out.layer = it->get<int>();
            } else {
                Problem(scope, path + ".layer",
                        std::string("expected a layer name or a number 0-31, got ") + it->dump());
            }
        }
        if (auto it = node.find("active"); it != node.end()) {
            if (it->is_boolean())
                out.active = it->get<bool>();
            else
                Problem(scope, path + ".active",
                        std::string("expected true or false, got ") + JsonKindName(*it));
        }
        // Passing the address of x with a count of 3 relies on Vec3 holding x, y and z one after
        // another.
        if (auto it = node.find("position"); it != node.end())
            if (!JsonReader::ParseVec(*it, &out.position.x, 3, reason))
                Problem(scope, path + ".position", reason);
        if (auto it = node.find("rotation"); it != node.end())
            if (!JsonReader::ParseEuler(*it, out.rotation, reason))
                Problem(scope, path + ".rotation", reason);
        if (auto it = node.find("scale"); it != node.end()) {
            // A single number scales all axes alike: 2 becomes (2, 2, 2).
            float uniform = 1;
            if (it->is_number()) {
                if (JsonToNumber(*it, uniform, reason))
                    out.scale = Vec3(uniform);
                else
                    Problem(scope, path + ".scale", reason);
            } else if (!JsonReader::ParseVec(*it, &out.scale.x, 3, reason))
                Problem(scope, path + ".scale", reason + " or a number");
        }
    }

    // Appends to the list rather than replacing it, so an instance node adds to the components of
    // its blueprint. A bad entry is reported and skipped, and the ones after it are still checked.
    void PlanComponents(const Json& list, const std::string& path, Scope& scope, PlannedNode& out) {
        if (!list.is_array()) {
            Problem(scope, path, std::string("expected an array of components, got ") + JsonKindName(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            std::string cpath = path + "[" + std::to_string(i) + "]";
            if (!c.is_object()) {
                Problem(scope, cpath, std::string("expected a component object, got ") + JsonKindName(c));
                continue;
            }
            auto type = c.find("type");
            if (type == c.end() || !type->is_string()) {
                Problem(scope, cpath + ".type", "every component needs a \"type\" string");
                continue;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            // The instance belongs to no object yet. If planning fails it is dropped along with
            // the plan.
            std::unique_ptr<Component> instance = ComponentFactory::Make(typeName);
            if (!instance) {
                Problem(scope, cpath + ".type",
                        typeName == "Transform"
                            ? std::string("every object has its Transform: use position, rotation and scale")
                            : "unknown component type '" + typeName + "'");
                continue;
            }
            PlannedComponent pc;
            if (auto en = c.find("enabled"); en != c.end()) {
                if (en->is_boolean())
                    pc.enabled = en->get<bool>();
                else
                    Problem(scope, cpath + ".enabled",
                            std::string("expected true or false, got ") + JsonKindName(*en));
            }
            ReadComponentFields(c, cpath, scope, *instance, {"type", "enabled"});
            pc.instance = std::move(instance);
            out.components.push_back(std::move(pc));
        }
    }

    // Runs after the instance node's own keys, components and children are in place, so paths can
    // also reach children the instance added. Names are matched as they stand at that moment: once
    // an entry has renamed Lid to Top, a later one must say "Top/Handle".
    void ApplyOverrides(const Json& overrides, const std::string& path, Scope& scope, PlannedNode& target,
                        std::string_view blueprintPath) {
        if (!overrides.is_object()) {
            Problem(scope, path, std::string("expected an object, got ") + JsonKindName(overrides));
            return;
        }
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& key = it.key();
            if (IsJsonCommentKey(key)) continue;
            if (key == "components") {
                OverrideComponents(*it, path + ".components", scope, target);
            } else if (key == "children") {
                if (!it->is_object()) {
                    Problem(scope, path + ".children",
                            std::string("expected an object keyed by child path, got ") + JsonKindName(*it));
                    continue;
                }
                for (auto ch = it->begin(); ch != it->end(); ++ch) {
                    if (IsJsonCommentKey(ch.key())) continue;
                    std::string cpath = path + ".children." + ch.key();
                    PlannedNode* child = FindBelow(&target, ch.key());
                    // An empty key resolves to the target itself and is refused; the root is
                    // changed through the instance node's own keys.
                    if (!child || child == &target) {
                        Problem(scope, cpath,
                                "no object '" + ch.key() + "' below the root of '" +
                                    std::string(blueprintPath) + "'");
                        continue;
                    }
                    OverrideNode(*ch, cpath, scope, *child);
                }
            } else {
                Problem(scope, path + "." + key,
                        "unknown key '" + key + "' (overrides hold components and children)");
            }
        }
    }

    // Here "components" is an object keyed by type that changes existing components, unlike a
    // normal node, where it is an array that adds them.
    void OverrideNode(const Json& node, const std::string& path, Scope& scope, PlannedNode& target) {
        if (!node.is_object()) {
            Problem(scope, path, std::string("expected an object, got ") + JsonKindName(node));
            return;
        }
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!IsJsonCommentKey(it.key()) && !IsOneOf(it.key(), OVERRIDE_NODE_KEYS))
                Problem(scope, path + "." + it.key(), "unknown key '" + it.key() + "' in an override");
        ReadNodeKeys(node, path, scope, target);
        if (auto it = node.find("components"); it != node.end())
            OverrideComponents(*it, path + ".components", scope, target);
    }

    void OverrideComponents(const Json& byType, const std::string& path, Scope& scope, PlannedNode& target) {
        if (!byType.is_object()) {
            Problem(scope, path,
                    std::string("expected an object keyed by component type, got ") + JsonKindName(byType));
            return;
        }
        for (auto it = byType.begin(); it != byType.end(); ++it) {
            const std::string& type = it.key();
            if (IsJsonCommentKey(type)) continue;
            std::string cpath = path + "." + type;
            // The first component of the type is taken; with two BoxColliders on the object, the
            // second cannot be addressed.
            PlannedComponent* found = nullptr;
            for (auto& pc : target.components)
                if (type == pc.instance->TypeName()) {
                    found = &pc;
                    break;
                }
            if (!found) {
                Problem(scope, cpath,
                        "no component '" + type + "' on '" + target.name + "' (it has " +
                            ComponentList(target) + ")");
                continue;
            }
            if (!it->is_object()) {
                Problem(scope, cpath, std::string("expected an object of fields, got ") + JsonKindName(*it));
                continue;
            }
            if (auto en = it->find("enabled"); en != it->end()) {
                if (en->is_boolean())
                    found->enabled = en->get<bool>();
                else
                    Problem(scope, cpath + ".enabled",
                            std::string("expected true or false, got ") + JsonKindName(*en));
            }
            ReadComponentFields(*it, cpath, scope, *found->instance, {"enabled"});
        }
    }

    // Fills out from one node of a document (and, for an instance node, from the blueprint it names).
    void PlanInto(const Json& node, const std::string& path, Scope& scope, PlannedNode& out,
                  std::string_view defaultName) {
        if (tooManyObjects) return;
        // An instance node counts twice, once here and once when the nested root is planned into
        // the same out.
        if (++plannedObjects > BlueprintBuilder::MAX_OBJECTS) {
            // Blueprints that each place another many times multiply fast.
            tooManyObjects = true;
            Problem(scope, path,
                    "more than " + std::to_string(BlueprintBuilder::MAX_OBJECTS) +
                        " objects in one build (nested blueprints included)");
            return;
        }
        if (!node.is_object()) {
            Problem(scope, path, std::string("expected an object node, got ") + JsonKindName(node));
            return;
        }
        // Unknown keys are reported but do not stop the node, so one run shows as many problems as
        // it can.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!IsJsonCommentKey(it.key()) && !IsOneOf(it.key(), NODE_KEYS)) {
                std::string reason = "unknown key '" + it.key() + "'";
                if (it.key() == "objects") reason += " (only a scene lists objects)";
                Problem(scope, path + "." + it.key(), reason);
            }

        std::string nestedPath;
        auto bp = node.find("blueprint");
        if (bp != node.end()) {
            if (!bp->is_string() || bp->get_ref<const std::string&>().empty()) {
                Problem(scope, path + ".blueprint", "expected a blueprint resource path");
                // Without its blueprint the node has nothing to apply its keys and overrides to,
                // and going on would only add misleading problems.
                return;
            }
            nestedPath = bp->get<std::string>();
            // The nested blueprint must fill out first, since the keys read below are meant to
            // replace its values.
            if (!PlanNested(nestedPath, path + ".blueprint", scope, out)) return;
        } else {
            // Set before ReadNodeKeys so that a "name" key wins. An instance node instead keeps
            // the name its blueprint gave.
            out.name = std::string(defaultName);
            if (node.contains("overrides"))
                Problem(scope, path + ".overrides", "overrides need a \"blueprint\" to apply to");
        }

        ReadNodeKeys(node, path, scope, out);
        if (auto it = node.find("components"); it != node.end())
            PlanComponents(*it, path + ".components", scope, out);
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                Problem(scope, path + ".children",
                        std::string("expected an array of nodes, got ") + JsonKindName(*it));
            } else {
                // The outermost root is at depth 0, so its children are at 1 and the deepest
                // allowed objects at MAX_DEPTH. The check also bounds the recursion of PlanInto.
                if (depth >= BlueprintBuilder::MAX_DEPTH) {
                    Problem(scope, path + ".children",
                            "objects nested deeper than " + std::to_string(BlueprintBuilder::MAX_DEPTH) +
                                " levels (nested blueprints included)");
                } else {
                    ++depth;
                    for (std::size_t i = 0; i < it->size(); ++i) {
                        // Each node has its own heap block because Scope and PlannedRef keep raw
                        // pointers to it, which must stay valid while the children vector grows
                        // and when the roots are moved.
                        auto child = std::make_unique<PlannedNode>();
                        PlanInto((*it)[i], path + ".children[" + std::to_string(i) + "]", scope, *child,
                                 "GameObject");
                        out.children.push_back(std::move(child));
                    }
                    --depth;
                }
            }
        }
        // Overrides come last so that they find the finished tree, with nested and added children
        // alike.
        if (bp != node.end())
            if (auto it = node.find("overrides"); it != node.end())
                ApplyOverrides(*it, path + ".overrides", scope, out, nestedPath);
    }

    // Plans another blueprint straight into out, the node that places it. The result says only
    // whether the blueprint could be opened; problems inside it are already in the list, so true
    // does not mean it was free of errors.
    bool PlanNested(const std::string& resourcePath, const std::string& jsonPath, Scope& scope,
                    PlannedNode& out) {
        // Only blueprints still open count: two siblings may both place Props/Crate, but A holding
        // B holding A is refused. Without this the recursion would run on until another limit
        // stopped it.
        for (const std::string& open : includeStack)
            if (open == resourcePath) {
                Problem(scope, jsonPath, "blueprint '" + resourcePath + "' contains itself");
                return false;
            }
        const Blueprint* nested = Resources::Load<Blueprint>(resourcePath);
        if (!nested) {
            Problem(scope, jsonPath, "no blueprint at '" + resourcePath + "' (or it does not load)");
            return false;
        }
        if (nested->IsScene()) {
            Problem(scope, jsonPath, "'" + resourcePath + "' is a scene, not a blueprint");
            return false;
        }
        // The nested file gets its own scope, so its errors name that file and "." in it means its
        // own root, not the root of the file that places it.
        Scope inner;
        inner.file = nested->FileName();
        inner.root = &out;
        includeStack.push_back(resourcePath);
        PlanInto(nested->Document(), "$", inner, out, LastSegment(resourcePath));
        includeStack.pop_back();
        // Resolving here also puts the nested file's refs into plannedRefs ahead of the outer
        // file's. Create assigns them in that order, so a ref set by an outer override replaces
        // the nested one.
        ResolveRefs(inner);
        return true;
    }

    // Ref paths are resolved when their document is complete, against the names
    // it gave: a later rename by an outer file's override does not break them.
    void ResolveRefs(Scope& scope) {
        for (JsonRefRequest& r : scope.refs) {
            PlannedRef planned;
            planned.assign = std::move(r.assign);
            const std::string& target = r.target;
            // An empty target is kept as a null assignment rather than dropped, which lets an
            // override clear a ref that the nested blueprint set.
            if (target.empty()) {
                plannedRefs.push_back(std::move(planned));
                continue;
            }
            if (target[0] == '@') {
                if (!instanceRefs) {
                    Problem(scope, r.jsonPath, "'" + target + "' is not an object path");
                    continue;
                }
                char* end = nullptr;
                unsigned long index = std::strtoul(target.c_str() + 1, &end, 10);
                // "@12:3" gives index 12 and generation 3; without a colon the generation is 0.
                unsigned long gen = end && *end == ':' ? std::strtoul(end + 1, nullptr, 10) : 0;
                Object* o =
                    Object::Resolve(static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(gen));
                planned.external = dynamic_cast<GameObject*>(o);
                // The object may have been destroyed, or be something other than a GameObject,
                // since the text was written.
                if (!planned.external || !IsAlive(planned.external)) {
                    Problem(scope, r.jsonPath, "the object this field referred to is gone");
                    continue;
                }
                // A null matcher means the field asks for no particular component, so the object
                // alone is enough.
                if (r.matches && !MatchesLive(*planned.external, r.matches)) {
                    Problem(scope, r.jsonPath,
                            "'" + planned.external->name() + "' lacks the referenced component");
                    continue;
                }
                plannedRefs.push_back(std::move(planned));
                continue;
            }
            PlannedNode* node = nullptr;
            if (target == ".") {
                if (scope.isScene) {
                    Problem(scope, r.jsonPath,
                            "'.' names no object in a scene: start the path with a root object");
                    continue;
                }
                node = scope.root;
            } else {
                // In a scene the root is the invisible parent, so the first name in the path picks
                // one of the scene's root objects.
                node = FindBelow(scope.root, target);
            }
            if (!node) {
                Problem(scope, r.jsonPath,
                        "no object at '" + target + "' (paths start at the root of " + scope.file + ")");
                continue;
            }
            if (r.matches && !MatchesPlanned(*node, r.matches)) {
                Problem(
                    scope, r.jsonPath,
                    "'" + target + "' lacks the referenced component (it has " + ComponentList(*node) + ")");
                continue;
            }
            planned.node = node;
            plannedRefs.push_back(std::move(planned));
        }
        // The assign functions have been moved out, so these requests must not be resolved again.
        scope.refs.clear();
    }

    // Tells whether a planned object will have what a ref asks for, testing its component
    // instances before any live object exists.
    static bool MatchesPlanned(const PlannedNode& n, Reflector::RefMatcher matches) {
        Transform probe;  // every object has one, though it is not planned
        if (matches(&probe)) return true;
        for (auto& c : n.components)
            if (matches(c.instance.get())) return true;
        return false;
    }

    // The same test for a live object. A component waiting to be destroyed does not count, as the
    // ref would soon point at nothing.
    static bool MatchesLive(const GameObject& go, Reflector::RefMatcher matches) {
        for (auto& c : go.Components())
            if (!c->IsDestroyPending() && matches(c.get())) return true;
        return false;
    }

    // Makes the object and everything below it, parents before children. A null parent marks a
    // root, which is always switched off here whatever its active flag; Activate reads that flag
    // later. A child is switched off only when its own node says so.
    GameObject* CreateNode(PlannedNode& n, Transform* parent) {
        GameObject* go = GameObject::Create(n.name, parent);
        // The root stays off while the tree fills, so no hook sees a half-made object.
        if (!parent || !n.active) go->SetActive(false);
        go->SetTag(n.tag);
        go->SetLayer(n.layer);
        Transform* t = go->transform();
        t->SetLocalPosition(n.position);
        t->SetLocalRotation(n.rotation);
        t->SetLocalScale(n.scale);
        for (auto& pc : n.components) {
            // The instance moves out of the plan, so a plan can be built only once.
            Component* c = go->AddComponentInstance(std::move(pc.instance));
            if (!pc.enabled) c->SetEnabled(false);
        }
        for (auto& child : n.children) CreateNode(*child, t);
        n.built = go;
        return go;
    }
};

BlueprintBuilder::BlueprintBuilder() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the type is completed
// only in this source.
BlueprintBuilder::~BlueprintBuilder() = default;

bool BlueprintBuilder::Ok() const {
    return impl->problems.empty();
}
const std::vector<ContentProblem>& BlueprintBuilder::Problems() const {
    return impl->problems;
}

bool BlueprintBuilder::PlanObject(const Blueprint& blueprint) {
    Scope scope;
    scope.file = blueprint.FileName();
    if (blueprint.IsScene()) {
        impl->Problem(scope, "$", "this is a scene: load it with SceneManager::LoadScene");
        return false;
    }
    auto root = std::make_unique<PlannedNode>();
    scope.root = root.get();
    // The outermost blueprint goes on the stack too, so a nested one that places it again is
    // caught. One made in code has no path that could be matched.
    if (!blueprint.Path().empty()) impl->includeStack.push_back(blueprint.Path());
    impl->PlanInto(blueprint.Document(), "$", scope, *root,
                   blueprint.Path().empty() ? std::string_view("GameObject") : LastSegment(blueprint.Path()));
    impl->includeStack.clear();
    impl->ResolveRefs(scope);
    impl->roots.push_back(std::move(root));
    // Set even when there were problems; Create checks Ok as well.
    impl->planned = true;
    return Ok();
}

// Plans each entry of "objects" as a root of its own. They share one scope, so a ref in one root
// object can name another.
bool BlueprintBuilder::PlanScene(const Blueprint& scene) {
    Scope scope;
    scope.file = scene.FileName();
    scope.isScene = true;
    const Json& doc = scene.Document();
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        impl->Problem(scope, "$.objects", "a scene lists its root objects in an \"objects\" array");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && !IsJsonCommentKey(it.key()))
            impl->Problem(scope, "$." + it.key(),
                          "unknown key '" + it.key() + "' (a scene holds only objects)");
    PlannedNode sceneRoot;
    scope.root = &sceneRoot;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        auto node = std::make_unique<PlannedNode>();
        impl->PlanInto((*objects)[i], "$.objects[" + std::to_string(i) + "]", scope, *node, "GameObject");
        sceneRoot.children.push_back(std::move(node));
    }
    // Must come after every root is planned, so that refs can point to later ones, and before the
    // children are moved out of sceneRoot, which the paths start from.
    impl->ResolveRefs(scope);
    // Moving the owners leaves the nodes where they are, so the planned refs stay valid. None
    // points at sceneRoot itself, since "." is refused in a scene.
    for (auto& n : sceneRoot.children) impl->roots.push_back(std::move(n));
    impl->planned = true;
    return Ok();
}

// Plans a bare JSON node with no Blueprint behind it; fileLabel stands in for the file name in
// error lines. Only here may refs name live objects outside the tree.
bool BlueprintBuilder::PlanNode(const Json& node, std::string fileLabel) {
    Scope scope;
    scope.file = std::move(fileLabel);
    auto root = std::make_unique<PlannedNode>();
    scope.root = root.get();
    impl->instanceRefs = true;
    impl->PlanInto(node, "$", scope, *root, "GameObject");
    impl->ResolveRefs(scope);
    // Switched off only after ResolveRefs, which is where the flag is read.
    impl->instanceRefs = false;
    impl->roots.push_back(std::move(root));
    impl->planned = true;
    return Ok();
}

namespace {
void VisitPlanned(const PlannedNode& n, Func<void(const Component&)>& visit) {
    for (const PlannedComponent& c : n.components)
        if (c.instance) visit(*c.instance);
    for (const auto& child : n.children) VisitPlanned(*child, visit);
}
}  // namespace

void BlueprintBuilder::ForEachPlannedComponent(Func<void(const Component&)> visit) const {
    for (const auto& root : impl->roots) VisitPlanned(*root, visit);
}

// Leaves every root switched off and returns them in plan order. The caller runs Activate when it
// is ready for them to start.
const std::vector<GameObject*>& BlueprintBuilder::Create(Transform* parent) {
    assert(impl->planned && Ok() && impl->created.empty() && "Create needs one successful Plan");
    for (auto& root : impl->roots) {
        // Built with a null parent even when one is given, because that is what makes CreateNode
        // switch the root off; it is attached afterwards.
        GameObject* go = impl->CreateNode(*root, nullptr);
        if (parent) go->transform()->SetParent(parent, false);
        impl->created.push_back(go);
    }
    // Runs once all roots exist, so a ref may point forwards, backwards or across roots.
    for (PlannedRef& r : impl->plannedRefs) r.assign(r.node ? r.node->built : r.external);
    impl->plannedRefs.clear();
    return impl->created;
}

void BlueprintBuilder::Activate() {
    // The alive check is needed because switching on one root can run code that destroys a later
    // one. Roots planned as inactive stay off.
    for (std::size_t i = 0; i < impl->created.size(); ++i)
        if (impl->roots[i]->active && IsAlive(impl->created[i])) impl->created[i]->SetActive(true);
}

void BlueprintBuilder::LogProblems(std::string_view what) const {
    constexpr std::size_t SHOWN = 20;
    const auto& p = impl->problems;
    for (std::size_t i = 0; i < p.size() && i < SHOWN; ++i) Log::Error("{}", p[i].Line());
    // With 23 problems, 20 lines are printed and this reports 3 more. The size test also keeps the
    // unsigned subtraction from wrapping.
    if (p.size() > SHOWN) Log::Error("... and {} more problems", p.size() - SHOWN);
    Log::Error("{} failed: {} problem(s), nothing was built", what, p.size());
}

}  // namespace tt
