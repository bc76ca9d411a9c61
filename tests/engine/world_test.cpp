// The World's frame bookkeeping: which components get the per-frame hooks
// (whatever way their type overrides them and however they were made), the
// order of Start, and the object and component lists after destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component_factory.h"
#include "harness.h"

namespace tt::test {
namespace {

struct HookCounts {
    int fixed = 0, update = 0, late = 0;
    bool operator==(const HookCounts&) const = default;
};

class Counted : public Component {
public:
    HookCounts calls;
};

class UpdateOnly : public Counted {
public:
    void Update() override { ++calls.update; }
};

class LateOnly : public Counted {
public:
    void LateUpdate() override { ++calls.late; }
};

class FixedOnly : public Counted {
public:
    void FixedUpdate() override { ++calls.fixed; }
};

// Overrides the engine may not name from outside.
class PrivateHooksProbe : public Counted {
public:
    TT_COMPONENT(PrivateHooksProbe)

private:
    void FixedUpdate() override { ++calls.fixed; }
    void Update() override { ++calls.update; }
    void LateUpdate() override { ++calls.late; }
};

// Hooks that come from a base class only.
class InheritsUpdate : public UpdateOnly {};

class NoHooks : public Counted {};

// A subclass hides nothing of its base's hooks by adding its own.
class AddsLate : public UpdateOnly {
protected:
    void LateUpdate() override { ++calls.late; }
};

TT_REGISTER_COMPONENT(PrivateHooksProbe)

class WorldTest : public EngineTest {};

// 30 frames of 1/60 s run 25 fixed steps of 0.02 s.
TEST_F(WorldTest, EveryOverriddenHookIsCalledWhateverWayTheTypeHasIt) {
    struct Case {
        const char* name;
        std::function<Counted*(GameObject*)> make;
        HookCounts expected;
    };
    const Case cases[] = {
        {"Update only", [](GameObject* g) { return g->AddComponent<UpdateOnly>(); }, {0, 30, 0}},
        {"LateUpdate only", [](GameObject* g) { return g->AddComponent<LateOnly>(); }, {0, 0, 30}},
        {"FixedUpdate only", [](GameObject* g) { return g->AddComponent<FixedOnly>(); }, {25, 0, 0}},
        {"private overrides",
         [](GameObject* g) { return g->AddComponent<PrivateHooksProbe>(); },
         {25, 30, 30}},
        {"inherited from a base",
         [](GameObject* g) { return g->AddComponent<InheritsUpdate>(); },
         {0, 30, 0}},
        {"base hook plus its own", [](GameObject* g) { return g->AddComponent<AddsLate>(); }, {0, 30, 30}},
        {"none", [](GameObject* g) { return g->AddComponent<NoHooks>(); }, {0, 0, 0}},
        {"made by the factory",
         [](GameObject* g) {
             return static_cast<Counted*>(
                 g->AddComponentInstance(ComponentFactory::Make("PrivateHooksProbe")));
         },
         {25, 30, 30}},
        {"attached without its type known",
         [](GameObject* g) {
             return static_cast<Counted*>(g->AddComponentInstance(std::make_unique<AddsLate>()));
         },
         {0, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        Counted* counted = c.make(go);
        ASSERT_NE(counted, nullptr);
        Frames(30);
        EXPECT_EQ(counted->calls.fixed, c.expected.fixed);
        EXPECT_EQ(counted->calls.update, c.expected.update);
        EXPECT_EQ(counted->calls.late, c.expected.late);
        // Inactive, it gets nothing.
        go->SetActive(false);
        const HookCounts held = counted->calls;
        Frames(5);
        EXPECT_EQ(counted->calls, held);
        Object::Destroy(go);
        Frames(1);
    }
}

std::vector<std::string>* starts = nullptr;
class StartNoter : public Component {
public:
    void Start() override { starts->push_back(name()); }
};

TEST_F(WorldTest, StartRunsInCreationOrderWhateverOrderObjectsWereEnabledIn) {
    std::vector<std::string> seen;
    starts = &seen;
    std::vector<GameObject*> objects;
    for (const char* n : {"a", "b", "c", "d"}) {
        GameObject* go = GameObject::Create(n);
        go->SetActive(false);
        go->AddComponent<StartNoter>();
        objects.push_back(go);
    }
    for (int i : {3, 1, 0, 2}) objects[static_cast<std::size_t>(i)]->SetActive(true);
    // Enabled, disabled and enabled again: still one Start.
    objects[1]->SetActive(false);
    objects[1]->SetActive(true);
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
    starts = nullptr;
}

// Destroying objects in every pattern leaves the lists gap-free and in
// creation order, every survivor keeps exactly one Update a frame, and the
// destroyed ones get none: the bookkeeping holds across many compactions.
TEST_F(WorldTest, ListsStayInCreationOrderAndHooksExactAcrossDestruction) {
    struct Live {
        Ref<UpdateOnly> component;
        int createdAt = 0;
    };
    std::vector<Live> live;
    int created = 0;
    auto make = [&](int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("o" + std::to_string(created));
            live.push_back({go->AddComponent<UpdateOnly>(), created++});
        }
    };
    make(40);
    Frames(1);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Destroy every third (shifting with the round), a whole object or just its component.
        std::vector<Live> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if ((i + static_cast<std::size_t>(round)) % 3 == 0) {
                if (i % 2)
                    Object::Destroy(live[i].component->gameObject());
                else
                    Object::Destroy(live[i].component.Get());
            } else {
                kept.push_back(live[i]);
            }
        }
        live = kept;
        make(10);
        Frames(1);
        std::vector<int> before;
        for (Live& l : live) {
            ASSERT_TRUE(l.component);
            before.push_back(l.component->calls.update);
        }
        Frames(3);
        for (std::size_t i = 0; i < live.size(); ++i)
            EXPECT_EQ(live[i].component->calls.update, before[i] + 3) << "component " << live[i].createdAt;
        // The registry reads back in creation order, without gaps.
        int previous = -1;
        std::size_t listed = 0;
        for (Component* c : world.AllComponents()) {
            ASSERT_NE(c, nullptr);
            auto* u = dynamic_cast<UpdateOnly*>(c);
            if (!u) continue;
            const auto it =
                std::find_if(live.begin(), live.end(), [&](const Live& l) { return l.component == u; });
            ASSERT_NE(it, live.end());
            EXPECT_GT(it->createdAt, previous);
            previous = it->createdAt;
            ++listed;
        }
        EXPECT_EQ(listed, live.size());
        for (GameObject* go : world.AllObjects()) ASSERT_NE(go, nullptr);
        EXPECT_EQ(FindObjectOfType<UpdateOnly>(), live.front().component.Get());
    }
}

}  // namespace
}  // namespace tt::test
