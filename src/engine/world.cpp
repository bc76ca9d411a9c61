/*
 * Creates, wakes, runs and frees the objects and components of one World. A new component is
 * listed by RegisterComponent and, on an active object, woken and enabled at once; its Start waits
 * for RunPendingStarts, and the per-frame hooks skip it until then. Destruction has two steps:
 * QueueDestroy marks and queues, FlushDestroyed runs the callbacks and frees, which lets the frame
 * phases walk raw pointers. Leavers put null in the lists at their stored index, and the two
 * compaction methods close those gaps while keeping creation order.
 */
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
    // Set before the subsystems are built, so a constructor among them that asks for Current gets
    // this World. The destructor puts previous back, so nested Worlds must end in reverse order.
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
    for (auto& list : hookLists) list.reserve(2048);
    pendingStartList.reserve(1024);
    startingBuffer.reserve(1024);
}

World::~World() {
    // Comes first because teardown still needs the subsystems: DestroyNow stops routines through
    // the scheduler.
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

World* World::CurrentOrNull() {
    return current;
}

std::size_t World::LiveObjectCount() const {
    std::size_t n = 0;
    for (auto* o : objects)
        if (o && !o->doomed) ++n;
    return n;
}

const std::vector<Component*>& World::AllComponents() const {
    CompactRegistry();
    return components;
}

const std::vector<GameObject*>& World::AllObjects() const {
    CompactRegistry();
    return objects;
}

GameObject* World::CreateGameObject(std::string_view name, Transform* parent) {
    auto* go = new GameObject();
    go->objectName = name;
    go->sceneId = currentScene;
    go->registryIndex = static_cast<std::uint32_t>(objects.size());
    objects.push_back(go);
    auto t = std::make_unique<Transform>();
    t->DetectFrameHooks<Transform>();
    go->transformComponent = t.get();
    go->Attach(std::move(t));
    if (parent) go->transformComponent->SetParent(parent, false);
    return go;
}

void World::RegisterComponent(Component* c) {
    c->registryIndex = static_cast<std::uint32_t>(components.size());
    components.push_back(c);
    // Bit 0 stands for FixedUpdate, bit 1 for Update and bit 2 for LateUpdate, so frameHooks 5
    // enters lists 0 and 2. The stored index lets Unregister clear the slot without a search.
    for (int hook = 0; hook < 3; ++hook)
        if (c->frameHooks & (1u << hook)) {
            c->hookIndex[hook] = static_cast<std::uint32_t>(hookLists[hook].size());
            hookLists[hook].push_back(c);
        }
    GameObject* go = c->owner;
    if (go->hierarchyActive) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
    if (!c->awoken) {
        // Set before the call, so an activation from inside Awake does not run it twice.
        c->awoken = true;
        c->Awake();
        // Awake may have destroyed the component or switched its object off; it must not be
        // enabled then.
        if (c->IsDestroyPending() || !c->owner->hierarchyActive) return;
    }
    if (c->enabledSelf && !c->running) {
        c->running = true;
        if (!c->started && !c->startQueued) {
            c->startQueued = true;
            pendingStartList.push_back(c);
        }
        c->OnEnable();
    }
}

void World::DeactivateComponent(Component* c, bool objectDeactivated) {
    if (c->running) {
        c->running = false;
        c->OnDisable();
        c->DropSubscriptions();
    }
    // Disabling just the component leaves its routines running. They stop when the caller passes
    // objectDeactivated, as both DestroyNow methods do.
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
    if (pendingStartList.empty()) return;
    // Components enabled from inside a Start wait for the next call.
    startingBuffer.clear();
    startingBuffer.swap(pendingStartList);
    // Creation order, whatever order they were enabled in.
    std::sort(startingBuffer.begin(), startingBuffer.end(),
              [](const Component* a, const Component* b) { return a->registryIndex < b->registryIndex; });
    for (Component* c : startingBuffer) {
        // Cleared even when Start is skipped, so a component disabled before its Start is queued
        // again when next enabled.
        c->startQueued = false;
        if (c->running && !c->started && !c->destroyPending) {
            c->started = true;
            c->Start();
        }
    }
    startingBuffer.clear();
}

void World::RunHook(int hook) {
    // Components added meanwhile (not started yet) wait for the next frame.
    const std::vector<Component*>& list = hookLists[hook];
    // Walks by index because a hook may add components and reallocate the list. Gaps are closed
    // only from FlushDestroyed, so positions hold during the pass.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->running || !c->started || c->destroyPending) continue;
        if (hook == 0)
            c->FixedUpdate();
        else if (hook == 1)
            c->Update();
        else
            c->LateUpdate();
    }
}

void World::RunFixedUpdates() {
    RunHook(0);
}
void World::RunUpdates() {
    RunHook(1);
}
void World::RunLateUpdates() {
    RunHook(2);
}

void World::Unregister(GameObject* go) {
    if (go->registryIndex == GameObject::NOT_LISTED) return;
    objects[go->registryIndex] = nullptr;
    go->registryIndex = GameObject::NOT_LISTED;
    ++registryGaps;
}

void World::Unregister(Component* c) {
    if (c->registryIndex != Component::NOT_LISTED) {
        components[c->registryIndex] = nullptr;
        c->registryIndex = Component::NOT_LISTED;
        ++registryGaps;
    }
    for (int hook = 0; hook < 3; ++hook)
        if (c->hookIndex[hook] != Component::NOT_LISTED) {
            hookLists[hook][c->hookIndex[hook]] = nullptr;
            c->hookIndex[hook] = Component::NOT_LISTED;
            ++hookGaps;
        }
    if (c->startQueued) {
        // The queue holds raw pointers, so a component that leaves before its Start has to be
        // taken out.
        std::replace(pendingStartList.begin(), pendingStartList.end(), c, static_cast<Component*>(nullptr));
        std::erase(pendingStartList, nullptr);
        c->startQueued = false;
    }
}

// Slides the survivors down in place; kept never passes the read position, so no unread entry is
// overwritten. Stored indexes are rewritten in the same pass, because Unregister finds its slot by
// them. Const, on mutable lists, so that the const readers can call it.
void World::CompactRegistry() const {
    if (registryGaps == 0) return;
    std::uint32_t kept = 0;
    for (GameObject* go : objects)
        if (go) {
            go->registryIndex = kept;
            objects[kept++] = go;
        }
    objects.resize(kept);
    kept = 0;
    for (Component* c : components)
        if (c) {
            c->registryIndex = kept;
            components[kept++] = c;
        }
    components.resize(kept);
    registryGaps = 0;
}

void World::CompactHookLists() {
    std::size_t total = 0;
    for (auto& list : hookLists) total += list.size();
    // Gaps are part of total: with 400 slots, 99 gaps are left alone (396 < 400) and 100 are
    // closed. A component in two lists leaves two gaps.
    if (hookGaps * 4 < total) return;
    for (int hook = 0; hook < 3; ++hook) {
        std::uint32_t kept = 0;
        auto& list = hookLists[hook];
        for (Component* c : list)
            if (c) {
                c->hookIndex[hook] = kept;
                list[kept++] = c;
            }
        list.resize(kept);
    }
    hookGaps = 0;
}

void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transformComponent->children) CollectSubtree(child->owner, out);
}

// Each step covers the whole subtree before the next begins, so an OnDestroy still finds its
// relatives allocated.
void World::DestroyNow(GameObject* go) {
    if (go->doomed) return;
    doomedBuffer.clear();
    CollectSubtree(go, doomedBuffer);
    // Disable first (the whole subtree), then OnDestroy, then free.
    for (GameObject* g : doomedBuffer) g->doomed = true;
    for (GameObject* g : doomedBuffer) {
        // The size is read again each round because a callback may add components to the object.
        for (std::size_t i = 0; i < g->components.size(); ++i)
            DeactivateComponent(g->components[i].get(), true);
        g->hierarchyActive = false;
    }
    for (GameObject* g : doomedBuffer)
        for (std::size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            c->destroyPending = true;
            if (c->awoken) c->OnDestroy();
            // Repeated after the disable step, since OnDestroy may have subscribed or started
            // routines anew.
            c->DropSubscriptions();
            routines->StopOwnedBy(c);
        }
    go->transformComponent->DetachFromParent();
    for (GameObject* g : doomedBuffer) {
        Unregister(g);
        for (auto& c : g->components) Unregister(c.get());
    }
    for (GameObject* g : doomedBuffer) {
        // Links are cut before the delete, so freeing one object does not lead to another already
        // freed.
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
    Unregister(c);
    auto& list = go->components;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

void World::FlushDestroyed() {
    // Callbacks may queue more objects; further passes take those until none are left, and the
    // swap keeps the list being walked unchanged.
    while (!pendingDestroy.empty()) {
        destroyingBuffer.clear();
        destroyingBuffer.swap(pendingDestroy);
        for (auto& ref : destroyingBuffer) {
            Object* obj = ref.Get();
            // Already freed earlier in the flush, for example a child queued along with its
            // parent.
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(obj))
                DestroyNow(c);
        }
        destroyingBuffer.clear();
    }
    CompactHookLists();
    // Nobody may read the lists for a long time: keep them from filling with gaps.
    if (registryGaps * 2 > objects.size() + components.size()) CompactRegistry();
}

void World::DestroyScene(int sceneId) {
    // Only roots are matched; children go with their root whatever their own sceneId says. Destroy
    // just queues, so the list does not change under the loop.
    for (GameObject* go : objects)
        if (go && !go->doomed && !go->transformComponent->parentTransform && go->sceneId == sceneId)
            Object::Destroy(go);
}

void World::DestroyEverything() {
    tearingDown = true;
    for (GameObject* go : objects)
        if (go && !go->doomed && !go->transformComponent->parentTransform) Object::Destroy(go);
    FlushDestroyed();
    // Anything created by OnDestroy hooks above goes too.
    for (int guard = 0; guard < 4 && !AllObjects().empty(); ++guard) {
        // AllObjects has closed the gaps, so the emptiness test sees real objects. Four rounds
        // bound an OnDestroy that creates something every time.
        for (GameObject* go : objects)
            if (go && !go->doomed && !go->transformComponent->parentTransform) Object::Destroy(go);
        FlushDestroyed();
    }
}

}  // namespace tt
