// The renderer draws exactly the registry: a renderer that is inactive,
// disabled or destroyed must leave it, or the next frame reads freed memory.
#include "engine/mesh_renderer.h"

#include <algorithm>

#include "harness.h"

namespace tt::test {
namespace {

class MeshRendererTest : public EngineTest {
protected:
    static bool Registered(const MeshRenderer* r) {
        const auto& list = MeshRenderer::Enabled();
        // Exactly one entry is required, so a renderer listed twice fails just like an absent one.
        return std::count(list.begin(), list.end(), r) == 1;
    }
};

TEST_F(MeshRendererTest, RegistryFollowsActivationEnablingAndDestruction) {
    GameObject* root = GameObject::Create("root");
    std::vector<MeshRenderer*> items;
    for (int i = 0; i < 5; ++i) {
        GameObject* child = GameObject::Create("item", root->transform());
        items.push_back(child->AddComponent<MeshRenderer>());
    }
    ASSERT_EQ(MeshRenderer::Enabled().size(), 5u);

    // Item 1 is held back by its component flag and item 3 by its object's flag; either must be
    // enough to leave the registry.
    items[1]->SetEnabled(false);
    items[3]->gameObject()->SetActive(false);
    EXPECT_FALSE(Registered(items[1]));
    EXPECT_FALSE(Registered(items[3]));
    EXPECT_TRUE(Registered(items[0]) && Registered(items[2]) && Registered(items[4]));

    root->SetActive(false);
    EXPECT_TRUE(MeshRenderer::Enabled().empty());
    root->SetActive(true);
    EXPECT_EQ(MeshRenderer::Enabled().size(), 3u) << "own flags still hold items 1 and 3 back";
    items[1]->SetEnabled(true);
    items[3]->gameObject()->SetActive(true);
    EXPECT_EQ(MeshRenderer::Enabled().size(), 5u);

    // The first call destroys only a component, the second a whole object. Both take effect during
    // the next frame, leaving 5 - 2 = 3.
    Object::Destroy(items[2]);
    Object::Destroy(items[0]->gameObject());
    Frames(1);
    ASSERT_EQ(MeshRenderer::Enabled().size(), 3u);
    // Items 0 and 2 are dangling pointers by now, so only the survivors are looked up.
    for (int i : {1, 3, 4}) EXPECT_TRUE(Registered(items[static_cast<std::size_t>(i)])) << i;

    // Takes the three remaining renderers with it through their parent.
    Object::Destroy(root);
    Frames(1);
    EXPECT_TRUE(MeshRenderer::Enabled().empty());
}

TEST_F(MeshRendererTest, NamesRoundTripForEveryMeshAndMaterial) {
    for (const EnumEntry& e : EnumTraits<MeshKind>::Entries()) {
        MeshKind k = MeshKind::Box;
        // k starts as Box, so for the Box entry the value check alone would pass even if nothing
        // was parsed; the returned bool covers that case.
        ASSERT_TRUE(EnumParse(e.name, k)) << e.name;
        EXPECT_EQ(static_cast<int>(k), e.value);
    }
    MaterialKind m = MaterialKind::Matte;
    EXPECT_TRUE(EnumParse("Emissive", m));
    EXPECT_EQ(m, MaterialKind::Emissive);
    // Only the presence of these names in the factory is checked; no component is created from
    // them.
    EXPECT_TRUE(ComponentFactory::Has("MeshRenderer"));
    EXPECT_TRUE(ComponentFactory::Has("Camera"));
    EXPECT_TRUE(ComponentFactory::Has("DirectionalLight"));
    EXPECT_TRUE(ComponentFactory::Has("RenderSettings"));
}

}  // namespace
}  // namespace tt::test
