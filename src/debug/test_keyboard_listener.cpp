/*
 * Turns key presses into calls on the current DebugOptions, polled once a frame in Update. No
 * static pointer to the listener is kept: FindOther scans the world's components, and both the
 * duplicate check in Awake and the Instance lookup rely on it.
 */
#include "debug/test_keyboard_listener.h"

#include "debug/debug_options.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(TestKeyboardListener)

namespace {
// A null self excludes nobody, so Instance gets the first live listener; Awake passes itself and
// gets another one or null.
TestKeyboardListener* FindOther(const TestKeyboardListener* self) {
    for (Component* c : World::Current().AllComponents())
        if (auto* other = dynamic_cast<TestKeyboardListener*>(c); other && other != self && IsAlive(other))
            return other;
    return nullptr;
}
}  // namespace

TestKeyboardListener* TestKeyboardListener::Instance() {
    return FindOther(nullptr);
}

// Two listeners would act twice on every key.
void TestKeyboardListener::Awake() {
    if (FindOther(this)) Object::Destroy(this);
}

void TestKeyboardListener::Start() {
    GameObject::DontDestroyOnLoad(gameObject());
}

void TestKeyboardListener::Update() {
    // A duplicate that Awake has marked for removal may still be updated before it goes, and must
    // not handle keys meanwhile.
    if (IsDestroyPending()) return;
    const InputState& in = World::Current().Input();
    DebugOptions& options = DebugOptions::Current();
    if (in.GetKeyDown(Key::W))
        options.ChangeTimeScale(DebugOptions::TIME_SCALE_STEP);
    else if (in.GetKeyDown(Key::S))
        options.ChangeTimeScale(-DebugOptions::TIME_SCALE_STEP);
    else if (in.GetKeyDown(Key::C))
        options.GiveBales();
    else if (in.GetKeyDown(Key::X))
        options.GiveSupplyItem();
    else if (in.GetKeyDown(Key::L))
        options.LevelUp();
    else if (in.GetKeyDown(Key::D))
        options.DropAll();
    else if (in.GetKeyDown(Key::T))
        options.OpenAllExpansions();
    // Outside the else chain, so Y pressed in the same frame as W runs both, the time scale first.
    if (in.GetKeyDown(Key::Y)) options.CompleteTutorial();
}

}  // namespace tt
