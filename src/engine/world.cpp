#include "engine/world.h"

#include <algorithm>
#include <cassert>

#include "engine/app_events.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/nav_system.h"
#include "engine/physics_world.h"
#include "engine/routine_scheduler.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/ui_system.h"

namespace tt {

namespace {
World* current = nullptr;
}

World::World() {
    static std::uint64_t nextId = 1;
    worldId = nextId++;
    previous = current;
    current = this;
    routines = std::make_unique<RoutineScheduler>();
    tweens = std::make_unique<TweenManager>();
    physics = std::make_unique<PhysicsWorld>();
    nav = std::make_unique<NavSystem>();
    ui = std::make_unique<UiSystem>();
    scenes = std::make_unique<SceneManager>();
    app = std::make_unique<AppEvents>();
    input = std::make_unique<InputState>();
    objects.reserve(4096);
    components.reserve(8192);
}

World::~World() {
    DestroyEverything();
    tweens.reset();
    routines.reset();
    ui.reset();
    nav.reset();
    physics.reset();
    scenes.reset();
    app.reset();
    input.reset();
    current = previous;
}

World& World::Current() {
    assert(current && "no World is current");
    return *current;
}

World* World::CurrentOrNull() { return current; }

std::size_t World::LiveObjectCount() const {
    std::size_t n = 0;
    for (auto* o : objects)
        if (o && !o->doomed) ++n;
    return n;
}

GameObject* World::CreateGameObject(std::string_view name, Transform* parent) {
    auto* go = new GameObject();
    go->objectName = name;
    go->sceneId = currentScene;
    objects.push_back(go);
    auto t = std::make_unique<Transform>();
    go->transformComponent = t.get();
    go->Attach(std::move(t));
    if (parent) go->transformComponent->SetParent(parent, false);
    return go;
}

void World::RegisterComponent(Component* c) {
    components.push_back(c);
    GameObject* go = c->owner;
    if (go->hierarchyActive) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
    if (!c->awoken) {
        c->awoken = true;
        c->Awake();
        if (c->IsDestroyPending() || !c->owner->hierarchyActive) return;
    }
    if (c->enabledSelf && !c->running) {
        c->running = true;
        if (!c->started) pendingStarts = true;
        c->OnEnable();
    }
}

void World::DeactivateComponent(Component* c, bool objectDeactivated) {
    if (c->running) {
        c->running = false;
        c->OnDisable();
        c->DropSubscriptions();
    }
    if (objectDeactivated) routines->StopOwnedBy(c);
}

void World::QueueDestroy(Object* obj) {
    obj->destroyPending = true;
    pendingDestroy.emplace_back(obj);
    // The whole subtree reads as going away at once, so lookups made later in
    // this frame do not hand out parts of a dying object.
    if (auto* go = dynamic_cast<GameObject*>(obj)) MarkSubtreePending(go);
}

void World::MarkSubtreePending(GameObject* go) {
    go->destroyPending = true;
    for (auto& c : go->components) c->destroyPending = true;
    for (Transform* child : go->transformComponent->children) MarkSubtreePending(child->owner);
}

void World::RunPendingStarts() {
    if (!pendingStarts) return;
    pendingStarts = false;
    for (std::size_t i = 0, n = components.size(); i < n; ++i) {
        Component* c = components[i];
        if (c && c->running && !c->started && !c->destroyPending) {
            c->started = true;
            c->Start();
        }
    }
}

void World::RunFixedUpdates() {
    for (std::size_t i = 0, n = components.size(); i < n; ++i) {
        Component* c = components[i];
        if (c && c->running && c->started && !c->destroyPending) c->FixedUpdate();
    }
}

void World::RunUpdates() {
    for (std::size_t i = 0, n = components.size(); i < n; ++i) {
        Component* c = components[i];
        if (c && c->running && c->started && !c->destroyPending) c->Update();
    }
}

void World::RunLateUpdates() {
    for (std::size_t i = 0, n = components.size(); i < n; ++i) {
        Component* c = components[i];
        if (c && c->running && c->started && !c->destroyPending) c->LateUpdate();
    }
}

void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transformComponent->children) CollectSubtree(child->owner, out);
}

void World::DestroyNow(GameObject* go) {
    if (go->doomed) return;
    doomedBuffer.clear();
    CollectSubtree(go, doomedBuffer);
    // Disable first (the whole subtree), then OnDestroy, then free.
    for (GameObject* g : doomedBuffer) g->doomed = true;
    for (GameObject* g : doomedBuffer) {
        for (std::size_t i = 0; i < g->components.size(); ++i) DeactivateComponent(g->components[i].get(), true);
        g->hierarchyActive = false;
    }
    for (GameObject* g : doomedBuffer)
        for (std::size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            c->destroyPending = true;
            if (c->awoken) c->OnDestroy();
            c->DropSubscriptions();
            routines->StopOwnedBy(c);
        }
    go->transformComponent->DetachFromParent();
    registryDirty = true;
    for (auto*& o : objects)
        if (o && o->doomed) o = nullptr;
    for (auto*& c : components)
        if (c && c->owner->doomed) c = nullptr;
    for (GameObject* g : doomedBuffer) {
        g->transformComponent->children.clear();
        g->transformComponent->parentTransform = nullptr;
        delete g;
    }
    doomedBuffer.clear();
}

void World::DestroyNow(Component* c) {
    GameObject* go = c->owner;
    if (go->doomed) return;
    DeactivateComponent(c, true);
    if (c->awoken) c->OnDestroy();
    c->DropSubscriptions();
    routines->StopOwnedBy(c);
    for (auto*& e : components)
        if (e == c) e = nullptr;
    registryDirty = true;
    auto& list = go->components;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

void World::FlushDestroyed() {
    while (!pendingDestroy.empty()) {
        destroyingBuffer.clear();
        destroyingBuffer.swap(pendingDestroy);
        for (auto& ref : destroyingBuffer) {
            Object* obj = ref.Get();
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(obj))
                DestroyNow(c);
        }
        destroyingBuffer.clear();
    }
    if (registryDirty) {
        std::erase(objects, nullptr);
        std::erase(components, nullptr);
        registryDirty = false;
    }
}

void World::DestroyScene(int sceneId) {
    for (GameObject* go : objects)
        if (go && !go->doomed && !go->transformComponent->parentTransform && go->sceneId == sceneId)
            Object::Destroy(go);
}

void World::DestroyEverything() {
    for (GameObject* go : objects)
        if (go && !go->doomed && !go->transformComponent->parentTransform) Object::Destroy(go);
    FlushDestroyed();
    // Anything created by OnDestroy hooks above goes too.
    for (int guard = 0; guard < 4 && !objects.empty(); ++guard) {
        for (GameObject* go : objects)
            if (go && !go->doomed && !go->transformComponent->parentTransform) Object::Destroy(go);
        FlushDestroyed();
    }
}

}  // namespace tt
