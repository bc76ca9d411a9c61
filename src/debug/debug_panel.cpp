/*
 * Builds a foldable column of cheat buttons in code and installs the cheat objects. Awake calls
 * Build, which makes the tab and then one button for each entry of ACTIONS; a click runs that
 * entry's function on the shared DebugOptions. Folding only switches the object held in list, so
 * the tab stays visible and the buttons are kept. InstallCheats adds the keyboard listener and the
 * panel when they are absent.
 */
#include "debug/debug_panel.h"

#include <fmt/format.h>

#include "debug/debug_options.h"
#include "debug/test_keyboard_listener.h"
#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(DebugPanel)

namespace {

constexpr Color TAB = Color::FromHex(0x2B2D42);
constexpr Color ROW = Color::FromHex(0x3D405B);
constexpr Color INK = Color::FromHex(0xF4F1DE);
constexpr float WIDTH = 320.0f;
constexpr float ROW_HEIGHT = 58.0f;
// Rows repeat every ROW_HEIGHT + GAP = 64 units.
constexpr float GAP = 6.0f;
// Below the HUD's balances, at the left edge.
constexpr float TOP_OFFSET = -320.0f;

// Here run is a plain function pointer, so the lambdas in the table cannot capture anything.
struct CheatAction {
    const char* label;
    void (*run)();
};

// Table order is both the order on screen and the order of ActionButtons. A new entry also needs
// the row count in Build raised, which is 11 for these ten actions and the tab.
const CheatAction ACTIONS[] = {
    {"+100000 coins", [] { DebugOptions::Current().Increase100Coin(); }},
    {"Reset coins", [] { DebugOptions::Current().ResetCoin(); }},
    {"Level up  [L]", [] { DebugOptions::Current().LevelUp(); }},
    {"Time +0.5  [W]", [] { DebugOptions::Current().ChangeTimeScale(DebugOptions::TIME_SCALE_STEP); }},
    {"Time -0.5  [S]", [] { DebugOptions::Current().ChangeTimeScale(-DebugOptions::TIME_SCALE_STEP); }},
    {"10 bales  [C]", [] { DebugOptions::Current().GiveBales(); }},
    {"A ticket  [X]", [] { DebugOptions::Current().GiveSupplyItem(); }},
    {"Drop all  [D]", [] { DebugOptions::Current().DropAll(); }},
    {"Open all tiles  [T]", [] { DebugOptions::Current().OpenAllExpansions(); }},
    {"Finish tutorial  [Y]", [] { DebugOptions::Current().CompleteTutorial(); }},
};

// Anchors and pivot share one point. With (0, 1), the top left corner, position is measured from
// the parent's top left, and a negative y goes down.
RectTransform* MakeRect(GameObject* go, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

Button* MakeButton(GameObject* parent, const char* name, const std::string& label, Vec2 position,
                   Color color) {
    GameObject* go = GameObject::Create(name, parent->transform());
    MakeRect(go, Vec2(0.0f, 1.0f), position, Vec2(WIDTH, ROW_HEIGHT));
    auto* image = go->AddComponent<Image>();
    image->SetSprite("rounded_rect");
    image->SetColor(color);
    auto* button = go->AddComponent<Button>();
    // The button needs to know its image, as the two are separate components on the same object.
    button->SetTargetGraphic(image);
    GameObject* textGo = GameObject::Create("Label", go->transform());
    // The label is a child that fills the button, so its centred text follows the button's size.
    textGo->AddComponent<RectTransform>()->StretchToParent();
    auto* text = textGo->AddComponent<Text>();
    text->SetText(label);
    text->SetFontSize(26.0f);
    text->SetAlignment(TextAlignment::Center);
    text->SetColor(INK);
    text->SetBold(true);
    return button;
}

}  // namespace

void DebugPanel::Awake() {
    // Must come before SetOpen, which does nothing until Build has set list.
    Build();
    // Folded to its tab until asked for: the column would cover the floor.
    SetOpen(false);
}

void DebugPanel::Start() {
    GameObject::DontDestroyOnLoad(gameObject());
}

void DebugPanel::Build() {
    GameObject* root = gameObject();
    // The object may already have a RectTransform, but the canvas is added without a check, so
    // Build must run only once per object.
    if (!root->GetComponent<RectTransform>()) root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(SORTING_ORDER);

    GameObject* holder = GameObject::Create("DebugColumn", root->transform());
    MakeRect(holder, Vec2(0.0f, 1.0f), Vec2(16.0f, TOP_OFFSET), Vec2(WIDTH, 11 * (ROW_HEIGHT + GAP)));
    // The handler holds a Ref and looks it up on each click, so it does nothing once the panel is
    // gone.
    Ref<DebugPanel> self(this);
    Button* tab = MakeButton(holder, "DebugTab", "DEBUG", Vec2(0.0f, 0.0f), TAB);
    tab->OnClick.Subscribe(this, [self] {
        if (DebugPanel* panel = self.Get()) panel->SetOpen(!panel->IsOpen());
    });

    // The rows get their own parent, apart from the tab, so one SetActive call hides them all and
    // leaves the tab to open them again.
    GameObject* rows = GameObject::Create("Actions", holder->transform());
    rows->AddComponent<RectTransform>()->StretchToParent();
    list = rows;
    // The first row starts at -64, just below the tab, and the tenth at -640; its lower edge at
    // -698 still fits the column's height of 704.
    float y = -(ROW_HEIGHT + GAP);
    int index = 0;
    for (const CheatAction& action : ACTIONS) {
        Button* b =
            MakeButton(rows, fmt::format("Action{}", index++).c_str(), action.label, Vec2(0.0f, y), ROW);
        // Copies the pointer, so the handler does not refer to the loop variable.
        auto run = action.run;
        b->OnClick.Subscribe(this, [run] { run(); });
        buttons.emplace_back(b);
        y -= ROW_HEIGHT + GAP;
    }
}

bool DebugPanel::IsOpen() const {
    const GameObject* rows = list.Get();
    // Reads the rows' own switch, the one SetOpen sets, and answers false if they no longer exist.
    return rows && rows->activeSelf();
}

void DebugPanel::SetOpen(bool open) {
    if (GameObject* rows = list.Get()) rows->SetActive(open);
}

// May be called again: each object is made only if it is not found.
bool InstallCheats() {
    if (!TestKeyboardListener::Instance())
        GameObject::Create("TestKeyboardListener")->AddComponent<TestKeyboardListener>();
    bool panel = false;
    // The panel has no shared accessor, so the world's components are searched. One that is being
    // destroyed does not count, and a new panel is made.
    for (Component* c : World::Current().AllComponents())
        if (dynamic_cast<DebugPanel*>(c) && IsAlive(c)) panel = true;
    if (!panel) GameObject::Create("DebugPanel")->AddComponent<DebugPanel>();
    // W, S and D are cheat keys, so walking is limited to the arrow keys to keep one press from
    // doing both.
    World::Current().Input().SetArrowKeysOnly(true);
    Log::Info(
        "cheats on: W/S time scale, C bales, X ticket, L level up, D drop all, T open tiles, Y finish "
        "tutorial; walking on the arrow keys");
    return TestKeyboardListener::Instance() != nullptr;
}

}  // namespace tt
