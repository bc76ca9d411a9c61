// Fixture for the user-interface tests: the core services of CoreTest, a
// 1080 x 1920 window (one canvas unit per pixel), a main canvas to hang
// panels on, and pointer helpers that run one frame per event.
#pragma once
#include "core/core_fixture.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/audio_service.h"
#include "ui/main_canvas.h"
#include "ui/warning_text.h"

namespace tt::test {

class UiFixture : public CoreTest {
protected:
    UiFixture() {
        world.Input().SetScreenSize(1080, 1920);
        AudioService::ResetForTests();
        WarningText::IsWarningShowing = false;
    }
    ~UiFixture() override {
        AudioService::ResetForTests();
        WarningText::IsWarningShowing = false;
    }

    GameObject* MakeMainCanvas() {
        GameObject* go = GameObject::Create("MainCanvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        go->AddComponent<MainCanvas>();
        return go;
    }
    void Push(int id, PointerPhase phase, Vec2 px) { world.Input().PushPointer({id, phase, px}); }
    void Down(Vec2 px, int id = 0) { Push(id, PointerPhase::Down, px), Frames(1); }
    void Move(Vec2 px, int id = 0) { Push(id, PointerPhase::Move, px), Frames(1); }
    void Up(Vec2 px, int id = 0) { Push(id, PointerPhase::Up, px), Frames(1); }
};

}  // namespace tt::test
