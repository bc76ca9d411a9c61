// Surface painting: what the paint manager records for a paintable (texture
// set-up, spots, fills), that each recorded spot keeps its own values, the
// red default, the paintable's textures over its life, and that the list is
// run once a frame and emptied with or without a renderer behind it.
#include "presentation/paint_manager.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/mesh_renderer.h"
#include "engine/shader.h"
#include "harness.h"
#include "presentation/paintable.h"
#include "recording_graphics_backend.h"

namespace tt::test {
namespace {

// Fixture for the surface painting tests. A PaintManager call records commands into the manager's
// list, a frame runs that list, and the backend member keeps what was executed. A test therefore
// checks the list before it advances a frame, or `backend` after it. Since googletest builds a new
// fixture for each test, the backend's records start empty every time.
class PaintManagerTest : public EngineTest {
protected:
    Paintable* MakePaintable(const char* name = "Cloth") {
        GameObject* go = GameObject::Create(name);
        // The renderer goes on before the Paintable, and the uneven scale gives the world matrix a
        // value that can be recognised: 4 on the x axis, checked later in the island pass.
        go->AddComponent<MeshRenderer>()->Mesh = MeshKind::Plane;
        go->transform()->SetLocalScale(Vec3(4, 1, 4));
        return go->AddComponent<Paintable>();
    }
    // The paintable after its first frame, with the set-up passes already run.
    Paintable* ReadyPaintable() {
        Paintable* p = MakePaintable();
        Frames(2);
        // Drops the five set-up commands and the run count, so whatever a test finds afterwards
        // was caused by its own calls.
        backend.executed.clear();
        backend.executions = 0;
        return p;
    }
    static int Id(const char* property) { return Shader::PropertyToID(property); }

    RecordingGraphicsBackend backend;
};

// One expected command: its type, and which of the paintable's textures it targets / reads.
enum class Tex { None, Mask, UvIslands, Extend, Support };
// A Tex::None entry is checked too: it expects the empty reference, so a draw row also proves that
// the command carries no target or source of its own.
struct Expected {
    RenderCommandType type;
    Tex target;
    Tex source;
};

// Turns a table entry into the live reference at the moment of comparison. The table can't hold
// references itself, because they belong to one paintable and change when it is disabled and
// enabled again.
TextureRef RefOf(Paintable* p, Tex t) {
    switch (t) {
        case Tex::Mask:
            return p->getMask().ref();
        case Tex::UvIslands:
            return p->getUVIslands().ref();
        case Tex::Extend:
            return p->getExtend().ref();
        case Tex::Support:
            return p->getSupport().ref();
        case Tex::None:
            break;
    }
    return TextureRef{};
}

struct QueueCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing and take the
    // paintable as their argument.
    void (*call)(Paintable*);
    std::vector<Expected> commands;
};

TEST_F(PaintManagerTest, EachCallQueuesItsPassesInOrderOnThePaintablesTextures) {
    using T = RenderCommandType;
    // Order matters within each row. Set-up binds the UV islands last, directly before its draw.
    // Paint draws into the mask first, because both blits that follow read the mask: one refreshes
    // the support copy, the other the extended texture. Fill touches the extended texture alone.
    const std::vector<QueueCase> cases = {
        {"initTextures",
         [](Paintable* p) { PaintManager::Instance()->initTextures(p); },
         {{T::SetRenderTarget, Tex::Mask, Tex::None},
          {T::SetRenderTarget, Tex::Extend, Tex::None},
          {T::SetRenderTarget, Tex::Support, Tex::None},
          {T::SetRenderTarget, Tex::UvIslands, Tex::None},
          {T::DrawRenderer, Tex::None, Tex::None}}},
        {"Paint",
         [](Paintable* p) { PaintManager::Instance()->Paint(p, Vec3(0.5f, 0, 0.5f), 0.3f, 0.8f, 0.9f); },
         {{T::SetRenderTarget, Tex::Mask, Tex::None},
          {T::DrawRenderer, Tex::None, Tex::None},
          {T::Blit, Tex::Support, Tex::Mask},
          {T::Blit, Tex::Extend, Tex::Mask}}},
        {"Fill",
         [](Paintable* p) { PaintManager::Instance()->Fill(p, Color(0, 0, 1, 1)); },
         {{T::SetRenderTarget, Tex::Extend, Tex::None}, {T::ClearRenderTarget, Tex::None, Tex::None}}},
    };
    Paintable* p = ReadyPaintable();
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.call(p);
        // Taken before the frame below, which empties the list.
        const auto queued = PaintManager::Instance()->commandBuffer().Commands();
        // Stops the test on a mismatch, since the loop indexes both lists by the same counter.
        ASSERT_EQ(queued.size(), c.commands.size());
        for (std::size_t i = 0; i < queued.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(queued[i].Type, c.commands[i].type);
            EXPECT_EQ(queued[i].Target, RefOf(p, c.commands[i].target));
            EXPECT_EQ(queued[i].Source, RefOf(p, c.commands[i].source));
        }
        // Running the list here also gives the next case an empty one, so its indices start at 0
        // again.
        Frames(1);
        EXPECT_EQ(PaintManager::Instance()->commandBuffer().size(), 0u) << "run and emptied each frame";
    }
}

TEST_F(PaintManagerTest, TheIslandPassAndTheSpotCarryTheirMaterialsAndValues) {
    Paintable* p = ReadyPaintable();
    MeshRenderer* r = p->getRenderer();
    // Everything below reads through this pointer, so a missing renderer has to end the test here.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetTexture(Id("_MaskTexture")), p->getExtend().ref()) << "the renderer shows the grown mask";

    PaintManager* pm = PaintManager::Instance();
    // Three calls share one list without a frame between them: set-up adds 5 commands (0 to 4),
    // Fill 2 (5 and 6) and Paint 4 (7 to 10), which makes the 11 expected. The fixed indices below
    // depend on this order and on these counts.
    pm->initTextures(p);
    pm->Fill(p, Color(0, 1, 0, 1));
    pm->Paint(p, Vec3(1, 0, 2), 0.4f, 0.7f, 0.6f, Color(0, 0, 1, 1));
    const auto c = pm->commandBuffer().Commands();
    ASSERT_EQ(c.size(), 11u);

    const RenderCommand& islands = c[4];
    EXPECT_EQ(islands.MaterialShader, Shader::Find("Paint/SpherePaint"));
    // The island pass and the spot use the same shader; this property tells them apart, 1 here and
    // 0 for the spot.
    EXPECT_EQ(islands.Properties.GetFloat(Id("_PrepareUV")), 1.0f);
    EXPECT_EQ(islands.Mesh, MeshKind::Plane);
    EXPECT_EQ(islands.Model[0][0], 4.0f) << "the renderer's world matrix";

    // Command 5 binds the extended texture and command 6 clears it: colour only, with depth left
    // as it was.
    EXPECT_EQ(c[6].BackgroundColor, Color(0, 1, 0, 1));
    EXPECT_TRUE(c[6].ClearColor);
    EXPECT_FALSE(c[6].ClearDepth);

    const RenderCommand& spot = c[8];
    EXPECT_EQ(spot.MaterialShader, Shader::Find("Paint/SpherePaint"));
    EXPECT_EQ(spot.Properties.GetFloat(Id("_PrepareUV")), 0.0f);
    // The position travels as a four-part vector with w set to 1, so Vec3(1, 0, 2) arrives as (1,
    // 0, 2, 1).
    EXPECT_EQ(spot.Properties.GetVector(Id("_PainterPosition")), Vec4(1, 0, 2, 1));
    EXPECT_EQ(spot.Properties.GetFloat(Id("_Radius")), 0.4f);
    EXPECT_EQ(spot.Properties.GetFloat(Id("_Hardness")), 0.7f);
    EXPECT_EQ(spot.Properties.GetFloat(Id("_Strength")), 0.6f);
    EXPECT_EQ(spot.Properties.GetColor(Id("_PainterColor")), Color(0, 0, 1, 1));
    // The spot is drawn into the mask while reading the support texture. The blit at index 9
    // copies the mask back into support, which is how the next spot builds on the earlier ones.
    EXPECT_EQ(spot.Properties.GetTexture(Id("_MainTex")), p->getSupport().ref());

    const RenderCommand& plainCopy = c[9];
    // A blit without a material has no shader: this is the straight copy from mask to support.
    EXPECT_EQ(plainCopy.MaterialShader, nullptr);
    // The second blit does have a material, which needs the paintable's offset and the island
    // texture to grow the mask.
    const RenderCommand& grow = c[10];
    EXPECT_EQ(grow.MaterialShader, Shader::Find("Paint/ExtendIslands"));
    EXPECT_EQ(grow.Properties.GetFloat(Id("_OffsetUV")), p->extendsIslandOffset);
    EXPECT_EQ(grow.Properties.GetTexture(Id("_UVIslands")), p->getUVIslands().ref());
}

TEST_F(PaintManagerTest, SpotsQueuedInOneFrameKeepTheirOwnPositionsAndColours) {
    Paintable* p = ReadyPaintable();
    // All three calls come before the frame, so the commands run after the last one was recorded.
    // If they shared one set of properties, every spot would show the third position.
    PaintManager::Instance()->Paint(p, Vec3(-1, 0, 0), 0.5f, 1, 1, Color(0, 1, 0, 1));
    PaintManager::Instance()->Paint(p, Vec3(1, 0, 0), 0.5f, 1, 1);
    // An explicit nullopt must behave like the left-out argument in the call above.
    PaintManager::Instance()->Paint(p, Vec3(0, 0, 1), 0.5f, 1, 1, std::nullopt);
    Frames(1);
    const auto spots = backend.SpotDraws();
    ASSERT_EQ(spots.size(), 3u);
    const int at = Id("_PainterPosition"), colour = Id("_PainterColor");
    EXPECT_EQ(spots[0].Properties.GetVector(at), Vec4(-1, 0, 0, 1));
    EXPECT_EQ(spots[1].Properties.GetVector(at), Vec4(1, 0, 0, 1));
    EXPECT_EQ(spots[2].Properties.GetVector(at), Vec4(0, 0, 1, 1));
    EXPECT_EQ(spots[0].Properties.GetColor(colour), Color(0, 1, 0, 1));
    EXPECT_EQ(spots[1].Properties.GetColor(colour), Color(1, 0, 0, 1)) << "no colour paints red";
    EXPECT_EQ(spots[2].Properties.GetColor(colour), Color(1, 0, 0, 1)) << "no colour paints red";
    // Three spots of four commands each still go to the backend as a single run.
    EXPECT_EQ(backend.executions, 1) << "one list run per frame";
}

TEST_F(PaintManagerTest, TheFirstFrameMakesTheTexturesAndSetsThemUp) {
    // Other textures may already be alive, so the test compares against this count and not against
    // zero.
    const int before = RenderTexture::LiveCount();
    Paintable* p = MakePaintable();
    // Adding the component is not enough: the textures come with the frames that follow.
    EXPECT_FALSE(p->isReady());
    Frames(2);
    ASSERT_TRUE(p->isReady());
    EXPECT_EQ(RenderTexture::LiveCount(), before + 4);
    for (RenderTexture* t : {&p->getMask(), &p->getUVIslands(), &p->getExtend(), &p->getSupport()}) {
        EXPECT_EQ(t->width(), Paintable::TEXTURE_SIZE);
        EXPECT_EQ(t->height(), Paintable::TEXTURE_SIZE);
        EXPECT_EQ(t->filterMode(), FilterMode::Bilinear);
    }
    // MakePaintable leaves the backend's record alone, unlike ReadyPaintable, so the set-up passes
    // can still be counted here.
    ASSERT_EQ(backend.executed.size(), 5u) << "the set-up passes ran";
    EXPECT_EQ(backend.executed.back().Type, RenderCommandType::DrawRenderer);
    EXPECT_EQ(PaintManager::Instance()->commandBuffer().name(), "CommmandBuffer - PaintManager");
}

TEST_F(PaintManagerTest, DisablingReleasesTheTexturesAndEnablingStartsAgainClean) {
    Paintable* p = ReadyPaintable();
    const int live = RenderTexture::LiveCount();
    // Both references are copied while the textures exist, to be compared once they have been
    // released.
    const TextureRef mask = p->getMask().ref();
    const TextureRef shown = p->getExtend().ref();

    p->gameObject()->SetActive(false);
    // No frame lies between the switch and this check, so the release has to happen during
    // SetActive itself.
    EXPECT_EQ(RenderTexture::LiveCount(), live - 4);
    // A reference kept past the release looks up as null.
    EXPECT_EQ(RenderTexture::Find(mask), nullptr);
    EXPECT_EQ(backend.released.size(), 4u) << "the renderer may drop the GPU copies";
    // The renderer's slot is emptied as well; otherwise it would go on naming a texture that is
    // gone.
    EXPECT_TRUE(p->getRenderer()->GetTexture(Id("_MaskTexture")).IsNone());
    PaintManager::Instance()->Paint(p, Vec3(0), 1, 1, 1);
    EXPECT_EQ(PaintManager::Instance()->commandBuffer().size(), 0u) << "nothing to paint on";

    p->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(RenderTexture::LiveCount(), live);
    // Because the new reference differs from the old one, a stale copy can't quietly match the new
    // texture.
    EXPECT_NE(p->getExtend().ref(), shown) << "a released name is never handed out again";
    EXPECT_EQ(p->getRenderer()->GetTexture(Id("_MaskTexture")), p->getExtend().ref());
    // ReadyPaintable cleared the record, so these five commands come from enabling the object
    // again.
    ASSERT_EQ(backend.executed.size(), 5u) << "the new textures were set up";
}

TEST_F(PaintManagerTest, WithoutARendererBehindItTheListIsStillEmptiedEachFrame) {
    // Detaches the recorder but keeps the member alive, so the last check can show that nothing
    // reached it.
    Graphics::SetBackend(nullptr);
    Paintable* p = MakePaintable();
    Frames(2);
    PaintManager::Instance()->Paint(p, Vec3(0), 1, 1, 1);
    // Shows that Paint did queue something, so the empty list after the frame is the frame's
    // doing.
    EXPECT_GT(PaintManager::Instance()->commandBuffer().size(), 0u);
    Frames(1);
    EXPECT_EQ(PaintManager::Instance()->commandBuffer().size(), 0u);
    EXPECT_TRUE(backend.executed.empty());
}

TEST_F(PaintManagerTest, APaintableWithoutAMeshRendererSaysSoAndPaintsNothing) {
    GameObject* go = GameObject::Create("Bare");
    // No MeshRenderer is added on purpose. The paintable stays unready even after its frames, and
    // Paint then queues nothing.
    Paintable* p = go->AddComponent<Paintable>();
    Frames(2);
    EXPECT_FALSE(p->isReady());
    EXPECT_TRUE(Log::Contains("Bare")) << "the log names the object";
    PaintManager::Instance()->Paint(p, Vec3(0), 1, 1, 1);
    EXPECT_EQ(PaintManager::Instance()->commandBuffer().size(), 0u);
}

TEST(ShaderTest, AMissingShaderIsOneErrorNamingItsFile) {
    Log::SetMuted(true);
    // Earlier messages would upset the exact count below.
    Log::Clear();
    EXPECT_EQ(Shader::Find("Paint/NoSuchPaint"), nullptr);
    // The repeated look-up returns null again but adds no second error, so code that asks every
    // frame would not flood the log.
    EXPECT_EQ(Shader::Find("Paint/NoSuchPaint"), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains("Shaders/Paint/NoSuchPaint.glsl"));
    ASSERT_NE(Shader::Find("Paint/SpherePaint"), nullptr);
    EXPECT_NE(Shader::Find("Paint/SpherePaint")->source().find("_PainterPosition"), std::string::npos);
    // Ids are stable per name and differ between names; the tests above rely on both when they
    // read properties back.
    EXPECT_EQ(Shader::PropertyToID("_Radius"), Shader::PropertyToID("_Radius"));
    EXPECT_NE(Shader::PropertyToID("_Radius"), Shader::PropertyToID("_Hardness"));
    Log::SetMuted(false);
}

}  // namespace
}  // namespace tt::test
