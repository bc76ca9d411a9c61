/*
 * Builds two sets of UI: a screen canvas with a block for each feature, such as fills, alignments
 * and masking, and three canvases that stand in the world. Node gives an element its rectangle,
 * and AddImage or AddText then puts a graphic on it. Two components supply what changes from frame
 * to frame: FillSweep moves two of the fills, and FaceCamera turns the world canvases. The canvas
 * roots are kept across scene loads, so the showcase can lie over whichever scene comes up.
 */
#include "app/tools/ui_test_scene.h"

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/scene_renderer.h"
#include "render/sprite_atlas.h"

namespace tt::app {

namespace {

constexpr Color INK = Color::FromHex(0x3B3340);
constexpr Color PANEL = Color::FromHex(0xFFF6EA);
constexpr Color ACCENT = Color::FromHex(0xF26B5B);
constexpr Color TEAL = Color::FromHex(0x3AAFA9);
constexpr Color GOLD = Color::FromHex(0xF2C14E);

// One value serves as both anchors and as the pivot, so the rect keeps the size given, and
// position is the offset from that point of the parent to the same point of the child. Anchor (1,
// 1) with position (-30, -30) puts the top right corner 30 units inside the parent's. The parent
// must not be null.
GameObject* Node(const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return go;
}

Image* AddImage(GameObject* go, const char* sprite, Color color) {
    auto* img = go->AddComponent<Image>();
    img->SetSprite(sprite);
    img->SetColor(color);
    return img;
}

Text* AddText(GameObject* go, const std::string& s, float size, TextAlignment align, Color color,
              bool bold = false) {
    auto* t = go->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(color);
    t->SetBold(bold);
    return t;
}

// Drives the fill amounts so a screenshot catches them part-way.
class FillSweep : public Component {
public:
    // Not owned. Both users point it at an image on the sweep's own object, so the two share a
    // lifetime.
    Image* Target = nullptr;
    float PeriodSeconds = 4.0f;
    float Offset = 0.0f;
    void Update() override {
        // A sawtooth: the fill grows from 0.15 towards 0.95, then jumps back. After 3 seconds with
        // a period of 4 and an Offset of 0.4, 1.15 wraps to 0.15 and the fill is 0.15 + 0.12 =
        // 0.27.
        const float t = std::fmod(Time::TimeSinceStart() / PeriodSeconds + Offset, 1.0f);
        if (Target) Target->SetFillAmount(0.15f + 0.8f * t);
    }
};

// Copies the camera's rotation, as the game's billboards do.
class FaceCamera : public Component {
public:
    void LateUpdate() override {
        // With no main camera, the canvas takes the direction from the renderer's default camera
        // position to the origin, so it still faces the default view.
        if (const Camera* cam = Camera::main())
            transform()->SetRotation(cam->transform()->Rotation());
        else
            transform()->SetRotation(math::LookRotation(-render::SceneRenderer::DEFAULT_CAMERA_POSITION));
    }
};

void BuildScreen() {
    GameObject* root = GameObject::Create("UiTestCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(10);
    GameObject::DontDestroyOnLoad(root);
    const Vec2 TOP_LEFT(0, 1), TOP(0.5f, 1), BOTTOM(0.5f, 0);

    // Top bar: coin balance pill.
    GameObject* bar = Node("Balance", root, TOP_LEFT, {30, -30}, {360, 110});
    AddImage(bar, "rounded_rect", PANEL);
    AddImage(Node("Coin", bar, {0, 0.5f}, {10, 0}, {90, 90}), "coin", Color::White());
    AddText(Node("Amount", bar, {1, 0.5f}, {-20, 0}, {230, 90}), "12 345 $", 56, TextAlignment::Right, INK,
            true)
        ->SetAutoSize(true);
    GameObject* sound = Node("Sound", root, {1, 1}, {-30, -30}, {110, 110});
    AddImage(sound, "circle", TEAL);
    AddImage(Node("Icon", sound, {0.5f, 0.5f}, {0, 0}, {80, 80}), "sound_on", Color::White());

    // Sprite sheet: every atlas name and one that does not exist.
    GameObject* sheet = Node("Sprites", root, TOP, {0, -170}, {1020, 330});
    AddImage(sheet, "rounded_rect", PANEL.WithAlpha(0.92f));
    // Twelve to a row, three rows: every name and the unknown one after them.
    constexpr int COLUMNS = 12;
    // The remainder picks the column and the quotient the row, with y running downwards: index 14
    // is column 2, row 1, at x 186, y -122.
    auto cellAt = [](int index) {
        return Vec2(18.0f + static_cast<float>(index % COLUMNS) * 84.0f,
                    -14.0f - static_cast<float>(index / COLUMNS) * 108.0f);
    };
    // Declared outside the loop, because the unknown sprite takes the cell after the last name.
    // The sheet has room for 36 cells, so more than 35 names would push that cell below its edge.
    int i = 0;
    for (std::string_view name : render::SpriteAtlas::NAMES) {
        GameObject* cell = Node("Sprite", sheet, TOP_LEFT, cellAt(i), {68, 68});
        // This list is kept by hand: a name added to the atlas is drawn with white until it is
        // entered here.
        const bool tinted = name == "circle" || name == "ring" || name == "rounded_rect" || name == "panel" ||
                            name == "bar" || name == "white" || name == "arrow" || name == "star" ||
                            name == "plus" || name == "lock" || name == "sound_on" || name == "sound_off";
        AddImage(cell, std::string(name).c_str(), tinted ? ACCENT : Color::White());
        AddText(Node("Label", cell, BOTTOM, {0, -24}, {82, 22}), std::string(name), 15, TextAlignment::Center,
                INK)
            ->SetAutoSize(true);
        ++i;
    }
    AddImage(Node("Unknown", sheet, TOP_LEFT, cellAt(i), {68, 68}), "no_such_sprite", GOLD);

    // Fills: horizontal bar, vertical bar, radial timer.
    GameObject* fills = Node("Fills", root, TOP, {0, -520}, {1020, 220});
    AddImage(fills, "rounded_rect", PANEL.WithAlpha(0.92f));
    GameObject* track = Node("Track", fills, TOP_LEFT, {30, -30}, {560, 70});
    AddImage(track, "rounded_rect", INK.WithAlpha(0.25f));
    GameObject* fill = Node("Fill", track, {0, 0}, {0, 0}, {560, 70});
    fill->GetComponent<RectTransform>()->StretchToParent();
    Image* h = AddImage(fill, "rounded_rect", TEAL);
    h->SetFillMethod(FillMethod::Horizontal);
    fill->AddComponent<FillSweep>()->Target = h;
    AddText(Node("Label", track, {0.5f, 0.5f}, {0, 0}, {540, 70}), "Horizontal fill", 40,
            TextAlignment::Center, Color::White(), true);
    GameObject* vtrack = Node("VTrack", fills, {1, 1}, {-300, -20}, {60, 180});
    AddImage(vtrack, "white", INK.WithAlpha(0.25f));
    GameObject* vfill = Node("VFill", vtrack, {0.5f, 0.5f}, {0, 0}, {60, 180});
    Image* v = AddImage(vfill, "white", ACCENT);
    v->SetFillMethod(FillMethod::Vertical);
    auto* vs = vfill->AddComponent<FillSweep>();
    vs->Target = v;
    // Puts the vertical bar 40% of a cycle ahead: at time 0 it stands at 0.47 while the horizontal
    // one stands at 0.15.
    vs->Offset = 0.4f;
    GameObject* radial = Node("Radial", fills, {1, 1}, {-40, -20}, {180, 180});
    AddImage(radial, "circle", INK.WithAlpha(0.25f));
    Image* r = AddImage(Node("Timer", radial, {0.5f, 0.5f}, {0, 0}, {180, 180}), "circle", GOLD);
    r->SetFillMethod(FillMethod::Radial);
    // No sweep drives this one; the value has to agree with the "62%" text below.
    r->SetFillAmount(0.62f);
    AddText(Node("Pct", radial, {0.5f, 0.5f}, {0, 0}, {150, 80}), "62%", 48, TextAlignment::Center, INK,
            true);
    AddText(Node("Caption", fills, TOP_LEFT, {30, -120}, {560, 80}),
            "Sprite fills, nine slices and radial timers.", 34, TextAlignment::TopLeft, INK);

    // Alignments.
    GameObject* grid = Node("Alignments", root, TOP, {0, -760}, {1020, 330});
    AddImage(grid, "rounded_rect", PANEL.WithAlpha(0.92f));
    // The order must match the values of TextAlignment, because the loop casts the index straight
    // to that enum. Otherwise a cell would name one alignment and show another.
    static const char* const NAMES[9] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                         "Right",   "BottomLeft", "Bottom",   "BottomRight"};
    for (int k = 0; k < 9; ++k) {
        GameObject* cell =
            Node("Cell", grid, TOP_LEFT, {20.0f + (k % 3) * 330.0f, -15.0f - (k / 3) * 103.0f}, {320, 95});
        AddImage(cell, "white", (k % 2 ? TEAL : ACCENT).WithAlpha(0.18f));
        AddText(cell, NAMES[k], 30, static_cast<TextAlignment>(k), INK);
    }

    // Wrapping, shrink-to-fit, weights, Latin-1 letters.
    GameObject* texts = Node("Texts", root, TOP, {0, -1110}, {1020, 360});
    AddImage(texts, "rounded_rect", PANEL.WithAlpha(0.92f));
    AddText(
        Node("Wrapped", texts, TOP_LEFT, {30, -25}, {480, 230}),
        "Long words wrap inside the rect: the shop sells shirts, fabric rolls and lipsticks all day long.",
        36, TextAlignment::TopLeft, INK);
    Text* shrink = AddText(Node("Shrink", texts, {1, 1}, {-30, -25}, {450, 90}),
                           "This sentence shrinks to fit its box", 60, TextAlignment::Center, ACCENT, true);
    shrink->SetAutoSize(true);
    AddImage(Node("ShrinkBox", texts, {1, 1}, {-30, -25}, {450, 90}), "white", ACCENT.WithAlpha(0.12f));
    // The first letter, U+0130, lies beyond Latin-1, so this line needs a glyph from outside that
    // range too.
    AddText(Node("Latin", texts, {1, 1}, {-30, -130}, {450, 110}), "İstanbul, Ça va?\nÄÖÜ ß àéîõ ñ ¿¡ £ © ½",
            34, TextAlignment::Center, INK);
    AddText(Node("Bold", texts, {0, 0}, {30, 20}, {960, 80}), "Bold and regular weights", 44,
            TextAlignment::BottomLeft, TEAL, true);

    // A masked list and a faded group.
    GameObject* list = Node("MaskedList", root, {0, 0}, {30, 140}, {480, 260});
    AddImage(list, "rounded_rect", INK.WithAlpha(0.85f));
    list->AddComponent<RectMask>();
    for (int k = 0; k < 5; ++k) {
        // The rows overrun the 260-high list on purpose of the mask: the first starts 40 above the
        // top edge, the fourth ends 10 below the bottom one, and the fifth, starting at -280, is
        // hidden entirely.
        GameObject* row = Node("Row", list, TOP_LEFT, {20, 40.0f - k * 80.0f}, {440, 70});
        AddImage(row, "rounded_rect", k % 2 ? TEAL : GOLD);
        AddText(row, "Clipped row " + std::to_string(k + 1), 36, TextAlignment::Center, INK, true);
    }
    GameObject* faded = Node("Faded", root, {1, 0}, {-30, 140}, {480, 260});
    // Only the parent gets the alpha. The hand and the label are opaque themselves, so the fading
    // seen in them comes from the group.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.45f);
    AddImage(faded, "rounded_rect", ACCENT);
    AddImage(Node("Hand", faded, {0.5f, 0.5f}, {-140, 0}, {160, 160}), "hand", Color::White());
    AddText(Node("Label", faded, {1, 0.5f}, {-20, 0}, {260, 200}), "Group at 45% alpha", 40,
            TextAlignment::Center, Color::White(), true);
}

void BuildWorld() {
    // A fill bar over a spot, a capacity balloon and a price sign, each a world canvas.
    struct Label {
        Vec3 position;
        const char* sprite;
        const char* text;
        Color color;
        float fill;
    };
    const Label labels[] = {
        {{-1.6f, 1.2f, -4.6f}, "rounded_rect", "", TEAL, 0.7f},
        {{0.0f, 1.4f, -4.6f}, "circle", "12/20", Color::White(), 1.0f},
        {{1.6f, 1.0f, -4.6f}, "rounded_rect", "150", GOLD, 1.0f},
    };
    for (const Label& l : labels) {
        GameObject* go = GameObject::Create("WorldLabel");
        GameObject::DontDestroyOnLoad(go);
        go->transform()->SetPosition(l.position);
        // Converts canvas units to world units: the 200-unit rect below becomes 1.2 across.
        go->transform()->SetLocalScale(Vec3(0.006f));
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta({200, 200});
        go->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
        go->AddComponent<FaceCamera>();
        // The order of the tests matters. Empty text picks the bar, the one form that reads fill,
        // before its sprite name is looked at; then "circle" picks the balloon, and what remains
        // is a price sign. The text must not be null.
        if (l.text[0] == '\0') {
            GameObject* back = Node("Back", go, {0.5f, 0.5f}, {0, 0}, {220, 50});
            AddImage(back, "rounded_rect", INK.WithAlpha(0.6f));
            Image* bar =
                AddImage(Node("Bar", back, {0.5f, 0.5f}, {0, 0}, {210, 40}), "rounded_rect", l.color);
            bar->SetFillMethod(FillMethod::Horizontal);
            bar->SetFillAmount(l.fill);
        } else if (std::string_view(l.sprite) == "circle") {
            AddImage(Node("Balloon", go, {0.5f, 0.5f}, {0, 0}, {160, 160}), "circle", l.color);
            AddImage(Node("Icon", go, {0.5f, 0.5f}, {0, 25}, {80, 80}), "shirt", Color::White());
            AddText(Node("Count", go, {0.5f, 0.5f}, {0, -40}, {140, 50}), l.text, 38, TextAlignment::Center,
                    INK, true);
        } else {
            AddImage(Node("Sign", go, {0.5f, 0.5f}, {0, 0}, {220, 90}), "rounded_rect", l.color);
            AddImage(Node("Coin", go, {0.5f, 0.5f}, {-65, 0}, {70, 70}), "coin", Color::White());
            AddText(Node("Price", go, {0.5f, 0.5f}, {30, 0}, {130, 80}), l.text, 52, TextAlignment::Center,
                    INK, true);
        }
    }
}

}  // namespace

// Nothing here looks for an earlier showcase, and the roots outlive scene loads, so a second call
// would lay another copy over the first.
void BuildUiTestScene() {
    BuildScreen();
    BuildWorld();
}

}  // namespace tt::app
