// Blueprints through Instantiate: complete trees before Awake, nested blueprints
// with overrides, Ref paths, and broken files that build nothing.
#include "engine/blueprint.h"

#include "content_test_components.h"
#include "engine/instantiate.h"
#include "engine/layers.h"

namespace tt::test {
namespace {

// Builds object trees from blueprint files and in-memory Json, then compares names, fields, Refs
// and wake order with what was authored. Make feeds a loaded Blueprint to Instantiate, and the
// tests inspect the returned root. Values such as countAtAwake are captured while a component
// wakes, so checks made after the build still tell what was in place at that moment. awakeOrder
// gathers entries across a whole test, so a test that builds again clears it before the build it
// wants to measure.
class BlueprintTest : public FixtureTest {
protected:
    // The result is null for a file that fails to build and for a scene file, so callers that go
    // on to use the tree assert on it first.
    GameObject* Make(const char* path, Transform* parent = nullptr) {
        return Instantiate(Resources::Load<Blueprint>(path), parent);
    }
    static TestProbe* ProbeAt(GameObject* root, const char* path) {
        Transform* t = *path ? root->transform()->Find(path) : root->transform();
        return t ? t->gameObject()->GetComponent<TestProbe>() : nullptr;
    }
};

TEST_F(BlueprintTest, AwakeSeesAuthoredFieldsAndResolvedRefsInTreeOrder) {
    GameObject* crate = Make("Blueprints/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name(), "Crate") << "a root is named after its file by default";
    EXPECT_EQ(crate->tag(), "Goods");
    EXPECT_EQ(crate->layer(), Layers::NameToLayer("UI"));
    EXPECT_TRUE(crate->activeInHierarchy());

    TestProbe* p = crate->GetComponent<TestProbe>();
    ASSERT_NE(p, nullptr);
    // Captured during Awake: waking a component before its fields were filled in would leave
    // another number here, even if Count were right by now.
    EXPECT_EQ(p->countAtAwake, 3);
    EXPECT_EQ(p->targetAtAwake, "Handle") << "Refs are assigned before anything wakes";
    EXPECT_EQ(p->Mode, ProbeMode::Busy);
    EXPECT_EQ(p->Tint, Color::FromHex(0xFF8000));
    Transform* handle = crate->transform()->Find("Lid/Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(p->Target.Get(), handle);
    EXPECT_EQ(p->Mark.Get(), handle->gameObject()->GetComponent<TestMarker>());
    EXPECT_EQ(handle->gameObject()->GetComponent<TestMarker>()->Value, 7);
    EXPECT_EQ(handle->LocalScale(), Vec3(2));
    Transform* lid = crate->transform()->Find("Lid");
    EXPECT_EQ(lid->LocalPosition(), Vec3(0, 1, 0));
    // A turn of 90 degrees about Y carries +Z onto +X. The distance is compared with a small
    // tolerance because the quaternion arithmetic rounds.
    EXPECT_LT(glm::length(lid->LocalRotation() * Vec3(0, 0, 1) - Vec3(1, 0, 0)), 1e-5f)
        << "rotation [0, 90, 0]";

    GameObject* label = crate->transform()->Find("Label")->gameObject();
    EXPECT_FALSE(label->activeSelf()) << "an inactive child stays inactive";
    // -1 is what the field holds while the probe has not woken.
    EXPECT_EQ(label->GetComponent<TestProbe>()->countAtAwake, -1) << "and does not wake";
    EXPECT_EQ(awakeOrder, (std::vector<std::string>{"Crate.Awake"}));
}

TEST_F(BlueprintTest, InactiveRootStaysInactiveUntilActivated) {
    GameObject* d = Make("Blueprints/Dormant");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->activeSelf());
    EXPECT_TRUE(awakeOrder.empty());
    // Frames pass here so that a wake put off to the frame loop would be caught too, not just one
    // inside Instantiate.
    Frames(2);
    EXPECT_TRUE(awakeOrder.empty());
    d->SetActive(true);
    // No frame runs between SetActive and this check, so activation has to wake the tree at once,
    // parent before child.
    EXPECT_EQ(awakeOrder, (std::vector<std::string>{"Dormant.Awake", "Inner.Awake"}));
    EXPECT_EQ(d->GetComponent<TestProbe>()->countAtAwake, 1);
}

TEST_F(BlueprintTest, NestedBlueprintTakesOverridesAndKeepsItsOwnRefs) {
    GameObject* shelf = Make("Blueprints/Shelf");
    // The last log line is streamed so a failed build shows its reason; back() on an empty list
    // would be undefined, hence the check.
    ASSERT_NE(shelf, nullptr) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
    GameObject* slot = shelf->transform()->Find("Slot")->gameObject();
    EXPECT_EQ(slot->transform()->LocalPosition(), Vec3(1, 0, 0)) << "instance node keys replace the root's";
    EXPECT_EQ(slot->tag(), "Goods") << "what the instance leaves out comes from the blueprint";

    TestProbe* slotProbe = slot->GetComponent<TestProbe>();
    EXPECT_EQ(slotProbe->countAtAwake, 10) << "component override seen by Awake";
    EXPECT_EQ(slotProbe->Label, "crate") << "fields the override leaves out keep the blueprint's values";
    Transform* handle = slot->transform()->Find("Cover/Handle");
    ASSERT_NE(handle, nullptr) << "a child renamed by an override";
    EXPECT_EQ(slotProbe->Target.Get(), handle)
        << "the nested file's paths start at its own root and survive the outer file's renames";
    EXPECT_EQ(slotProbe->Mark, nullptr) << "null in an override clears the nested file's Ref";
    // Sign is a child of the shelf, not of the slot, so a lookup starting at the nested root could
    // not reach it.
    EXPECT_EQ(slotProbe->Thing.Get(), shelf->transform()->Find("Sign")->gameObject())
        << "an override's paths start at the root of the file that writes it";

    GameObject* label = slot->transform()->Find("Label")->gameObject();
    EXPECT_TRUE(label->activeInHierarchy()) << "child override";
    EXPECT_EQ(label->GetComponent<TestProbe>()->Label, "shirts");
    EXPECT_NE(slot->transform()->Find("Extra"), nullptr) << "an instance may add children";

    TestProbe* shelfProbe = shelf->GetComponent<TestProbe>();
    // The outer probe reaches the slot's objects by the outer file's names, the slot's own probe
    // by the nested file's names; both must end at the same pointers.
    EXPECT_EQ(shelfProbe->Peer.Get(), slotProbe);
    EXPECT_EQ(shelfProbe->Target.Get(), handle) << "the outer file sees the names it gave";
    // Label wakes here only because the override made it active; a parent comes before its
    // children.
    EXPECT_EQ(awakeOrder, (std::vector<std::string>{"Shelf.Awake", "Slot.Awake", "Label.Awake"}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(BlueprintTest, ParentAndPlacement) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    GameObject* child = Make("Blueprints/Crate", holder->transform());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform()->parent(), holder->transform());
    EXPECT_EQ(child->transform()->Position(), Vec3(10, 0, 0)) << "authored values are local to the parent";

    // This overload takes a world position. With the holder at x = 10, reading it as local would
    // put the object at (11, 2, 3). The tolerance covers rounding in the conversion to the
    // parent's space.
    GameObject* placed = Instantiate(*Resources::Load<Blueprint>("Blueprints/Crate"), Vec3(1, 2, 3),
                                     math::Euler(0, 45, 0), holder->transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_LT(math::Distance(placed->transform()->Position(), Vec3(1, 2, 3)), 1e-4f);

    holder->SetActive(false);
    // The two crates built above have already woken, so their entries must go before emptiness can
    // say anything about the hidden one.
    awakeOrder.clear();
    GameObject* hidden = Make("Blueprints/Crate", holder->transform());
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(awakeOrder.empty()) << "nothing wakes under an inactive parent";
}

TEST_F(BlueprintTest, BrokenBlueprintsNameFilePathAndReasonAndBuildNothing) {
    struct Case {
        const char* blueprint;
        const char* line;  // the start of one error line: "file: path: reason"
    };
    const Case cases[] = {
        {"Broken/UnknownComponent",
         "Broken/UnknownComponent.json: $.children[0].components[1].type: unknown component type 'TestNope'"},
        {"Broken/UnknownField", "Broken/UnknownField.json: $.components[0].Cuont: unknown field 'Cuont'"},
        {"Broken/WrongType", "Broken/WrongType.json: $.components[0].Count: expected a number, got a string"},
        {"Broken/Malformed", "Broken/Malformed.json: $: parse error at line 1"},
        {"Broken/BadRef", "Broken/BadRef.json: $.components[0].Target: no object at 'Lid/Nope'"},
        {"Broken/BadRefType",
         "Broken/BadRefType.json: $.components[0].Mark: 'Lid' lacks the referenced component"},
        {"Broken/MissingNested",
         "Broken/MissingNested.json: $.children[0].blueprint: no blueprint at 'Blueprints/Nope'"},
        {"Broken/SelfNested",
         "Broken/SelfNested.json: $.children[0].blueprint: blueprint 'Broken/SelfNested' contains itself"},
        {"Broken/NestedBroken", "Broken/WrongType.json: $.components[0].Count: expected a number"},
        {"Broken/BadOverride",
         "Broken/BadOverride.json: $.overrides.components.TestMarker: no component 'TestMarker'"},
        {"Broken/BadLayer", "Broken/BadLayer.json: $.layer: unknown layer 'Nowhere'"},
    };
    for (const Case& c : cases) {
        // Without this, an earlier case could satisfy a later one: WrongType and NestedBroken both
        // expect a line about $.components[0].Count in Broken/WrongType.json.
        Log::Clear();
        // Taken anew for each case, so objects left behind by one failure are not blamed on the
        // next.
        std::size_t before = world.LiveObjectCount();
        EXPECT_EQ(Make(c.blueprint), nullptr) << c.blueprint;
        EXPECT_EQ(world.LiveObjectCount(), before) << c.blueprint << ": nothing is left half-built";
        EXPECT_EQ(FindObjectOfType<TestProbe>(true), nullptr) << c.blueprint;
        bool found = false;
        // With position 0, rfind can match at index 0 only, which makes this a starts-with test.
        // The expected text may therefore stop early, as "expected a number" does for
        // NestedBroken. Every logged line is searched, since the wanted one need not be the last.
        for (const LogLine& l : Log::Lines())
            if (l.level == LogLevel::Error && l.text.rfind(c.line, 0) == 0) found = true;
        EXPECT_TRUE(found) << c.blueprint << ": no error line starting with\n  " << c.line
                           << "\nlast: " << (Log::Lines().empty() ? "(none)" : Log::Lines().back().text);
    }
    EXPECT_TRUE(awakeOrder.empty());
}

TEST_F(BlueprintTest, InMemoryBlueprintsAndTheSceneGuard) {
    Json doc;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"name": "Made", "layer": 4, "scale": [1, 2, 3],
        "components": [{"type": "TestProbe", "enabled": false, "Speed": 2.5}]})",
                          doc, error));
    // The Blueprint is a temporary that ends with this statement, so the built object must not
    // depend on it afterwards.
    GameObject* go = Instantiate(Blueprint("", doc));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->layer(), 4);
    EXPECT_EQ(go->transform()->LocalScale(), Vec3(1, 2, 3));
    TestProbe* p = go->GetComponent<TestProbe>();
    EXPECT_FALSE(p->enabled());
    EXPECT_FALSE(p->isActiveAndEnabled()) << "a disabled component wakes but is not enabled";
    EXPECT_EQ(p->Speed, 2.5f);

    EXPECT_EQ(Make("Scenes/Shop"), nullptr) << "scenes load through SceneManager";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Scenes/Shop.json: $: this is a scene"));
}

TEST_F(BlueprintTest, CloningCopiesFieldsAndRetargetsInnerRefs) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* crate = Make("Blueprints/Crate");
    ASSERT_NE(crate, nullptr);
    TestProbe* original = crate->GetComponent<TestProbe>();
    // Changed on the live object after the build, so a copy made from the file again would show
    // the authored 3 instead of 99.
    original->Count = 99;
    original->Thing = outside;
    crate->transform()->Find("Lid")->gameObject()->SetActive(false);

    // The original's wake entry reads the same as the copy's, so it has to be cleared to see that
    // the copy woke exactly once.
    awakeOrder.clear();
    GameObject* copy = Instantiate(crate);
    ASSERT_NE(copy, nullptr) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
    EXPECT_NE(copy, crate);
    TestProbe* cp = copy->GetComponent<TestProbe>();
    EXPECT_EQ(cp->countAtAwake, 99);
    EXPECT_EQ(cp->Target.Get(), copy->transform()->Find("Lid/Handle")) << "inner Refs point into the copy";
    EXPECT_EQ(cp->Thing.Get(), outside) << "outer Refs keep their object";
    EXPECT_EQ(cp->Tint, original->Tint);
    EXPECT_EQ(copy->tag(), "Goods");
    EXPECT_FALSE(copy->transform()->Find("Lid")->gameObject()->activeSelf());
    EXPECT_EQ(awakeOrder, (std::vector<std::string>{"Crate.Awake"}));

    // Written as Json, a Ref inside the tree becomes a path from the written root. Outside lies
    // beyond that root and has no such path, so it becomes null, whereas the clone above kept it.
    Json node = WriteBlueprintNode(*crate);
    EXPECT_TRUE(node["components"][0]["Thing"].is_null()) << "without live handles an outer Ref is dropped";
    EXPECT_EQ(node["components"][0]["Target"], "Lid/Handle");
}

}  // namespace
}  // namespace tt::test
