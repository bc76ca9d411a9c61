// Recorded GPU work: commands copy the material and renderer as they were
// when queued, execution without a renderer is harmless, render texture
// names never come back to life, and renderers carry texture properties.
#include "engine/command_buffer.h"

#include "engine/graphics.h"
#include "engine/mesh_renderer.h"
#include "engine/shader.h"
#include "engine/shader_material.h"
#include "harness.h"

namespace tt::test {
namespace {

// Records draws, changes their sources afterwards and reads the queued commands back to see that
// each kept its own snapshot. Further tests fill a property block to its limit, release and
// recreate render textures, and give a renderer more textures than it can hold. Properties are
// keyed by integer ids, and textures are named by TextureRef values that RenderTexture::Find turns
// back into live entries. A texture needs a successful Create before its ref() names anything.
class CommandBufferTest : public EngineTest {};

TEST_F(CommandBufferTest, ACommandKeepsTheValuesOfItsQueueTimeAndClearKeepsTheStorage) {
    GameObject* go = GameObject::Create("Quad");
    auto* r = go->AddComponent<MeshRenderer>();
    r->Mesh = MeshKind::Plane;
    go->transform()->SetPosition(Vec3(1, 2, 3));
    RenderTexture target(8, 8);
    ASSERT_TRUE(target.Create());
    const int radius = Shader::PropertyToID("_Radius");
    const int tint = Shader::PropertyToID("_Tint");
    ShaderMaterial material;

    CommandBuffer cb("test");
    // This is the number of commands in a fresh buffer, which Clear has to return to; the storage
    // itself is judged by its address below.
    const std::size_t capacity = cb.Commands().size();
    material.SetFloat(radius, 1.0f);
    material.SetColor(tint, Color(0, 1, 0, 1));
    cb.SetRenderTarget(target);
    cb.DrawRenderer(*r, material);
    // Material, position and mesh all change between the two draws, so a command holding a
    // reference to any of them would show the later value in entry 1.
    material.SetFloat(radius, 2.0f);
    go->transform()->SetPosition(Vec3(-5, 0, 0));
    r->Mesh = MeshKind::Box;
    cb.DrawRenderer(*r, material);

    ASSERT_EQ(cb.size(), 3u);
    EXPECT_EQ(cb.Commands()[0].Target, target.ref());
    EXPECT_EQ(cb.Commands()[1].Properties.GetFloat(radius), 1.0f);
    EXPECT_EQ(cb.Commands()[1].Mesh, MeshKind::Plane);
    // Column 3 of the model matrix holds the translation.
    EXPECT_EQ(Vec3(cb.Commands()[1].Model[3]), Vec3(1, 2, 3));
    EXPECT_EQ(cb.Commands()[2].Properties.GetFloat(radius), 2.0f);
    // The tint was set once, before the first draw, so each command must carry the full set of
    // properties, not just the latest changes.
    EXPECT_EQ(cb.Commands()[2].Properties.GetColor(tint), Color(0, 1, 0, 1));
    EXPECT_EQ(Vec3(cb.Commands()[2].Model[3]), Vec3(-5, 0, 0));

    // Taken before Clear: if clearing gave the memory up, the next recorded command could land at
    // another address.
    const auto* storage = cb.Commands().data();
    Graphics::SetBackend(nullptr);
    Graphics::ExecuteCommandBuffer(cb);  // no renderer: nothing happens
    cb.Clear();
    EXPECT_EQ(cb.size(), capacity);
    cb.ClearRenderTarget(false, true, Color(1, 1, 1, 1));
    EXPECT_EQ(cb.Commands().data(), storage) << "clearing keeps the reserved storage";
}

TEST_F(CommandBufferTest, AFullPropertyBlockRefusesNewNamesButUpdatesKnownOnes) {
    MaterialPropertyBlock block;
    for (std::size_t i = 0; i < MaterialPropertyBlock::CAPACITY; ++i)
        block.SetFloat(static_cast<int>(1000 + i), static_cast<float>(i));
    // The block is full and 5000 is not among the ids added above, so there is no entry to update.
    block.SetFloat(5000, 1.0f);
    EXPECT_EQ(block.Find(5000), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no room"));
    // Id 1003 held the float 3; the entry changes its value and type in place, so the count stays
    // at the limit.
    block.SetVector(1003, Vec4(1, 2, 3, 4));
    EXPECT_EQ(block.GetVector(1003), Vec4(1, 2, 3, 4));
    EXPECT_EQ(block.Find(1003)->Type, ShaderPropertyType::Vector);
    EXPECT_EQ(block.Properties().size(), MaterialPropertyBlock::CAPACITY);
}

TEST_F(CommandBufferTest, AReleasedTextureNameStaysDeadWhenItsSlotIsReused) {
    RenderTexture a(16, 16);
    ASSERT_TRUE(a.Create());
    const TextureRef old = a.ref();
    ASSERT_NE(RenderTexture::Find(old), nullptr);
    EXPECT_EQ(RenderTexture::Find(old)->width, 16);
    a.Release();
    EXPECT_FALSE(a.IsCreated());
    EXPECT_EQ(RenderTexture::Find(old), nullptr);

    RenderTexture b(32, 32, FilterMode::Point);
    ASSERT_TRUE(b.Create());
    // Checked first because the next line proves something only if the new texture really sits in
    // the old one's slot.
    EXPECT_EQ(b.ref().Slot, old.Slot) << "slots are reused";
    EXPECT_EQ(RenderTexture::Find(old), nullptr) << "the old name does not reach the new texture";
    EXPECT_EQ(RenderTexture::Find(b.ref())->filter, FilterMode::Point);

    RenderTexture broken(0, 4);
    EXPECT_FALSE(broken.Create());
    EXPECT_TRUE(broken.ref().IsNone());
}

TEST_F(CommandBufferTest, ARendererHoldsAFewTexturePropertiesByName) {
    auto* r = GameObject::Create("Cloth")->AddComponent<MeshRenderer>();
    RenderTexture t1(4, 4), t2(4, 4), t3(4, 4);
    t1.Create();
    t2.Create();
    t3.Create();
    const int mask = Shader::PropertyToID("_MaskTexture");
    const int detail = Shader::PropertyToID("_DetailTexture");
    EXPECT_FALSE(r->HasTextures());
    EXPECT_TRUE(r->SetTexture(mask, t1.ref()));
    // Setting a known name replaces its texture without using a second place, which leaves room
    // for the detail texture on the next line.
    EXPECT_TRUE(r->SetTexture(mask, t2.ref()));
    EXPECT_TRUE(r->SetTexture(detail, t1.ref()));
    EXPECT_EQ(r->GetTexture(mask), t2.ref());
    EXPECT_FALSE(r->SetTexture(Shader::PropertyToID("_Third"), t3.ref())) << "no room, logged";
    // An empty ref removes the entry and frees its place; the detail texture remains, so
    // HasTextures stays true.
    EXPECT_TRUE(r->SetTexture(mask, TextureRef{}));
    EXPECT_TRUE(r->GetTexture(mask).IsNone());
    EXPECT_TRUE(r->HasTextures());
    EXPECT_TRUE(r->SetTexture(Shader::PropertyToID("_Third"), t3.ref())) << "the freed place is reused";
}

}  // namespace
}  // namespace tt::test
