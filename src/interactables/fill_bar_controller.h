// FillBarController: the timer bar over a character's head. Show fills the
// bar over the given time and then runs the callback (the start of an
// interaction); a new Show replaces the bar and callback before it, and Hide
// cancels it. With the configuration's HideHealthBars set nothing is drawn,
// but the callback still runs after the same time. It also floats the coins
// the player is about to earn. On every interacting character; built on first
// enable; driven from brains' ticks, tween and routine callbacks.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/sequence.h"
#include "interactables/ifill_bar_controller.h"

namespace tt {

class Camera;
class FillbarObject;
class ICharacterController;
class Interactable;

class FillBarController : public Component, public IFillBarController {
public:
    TT_COMPONENT(FillBarController)

    static constexpr const char* CANVAS_BLUEPRINT = "3DUI/FillBarCanvas";
    static constexpr float COIN_TEXT_MAX_RISE_METERS = 0.7f;

    void Show(float fillTimeSeconds, std::string_view icon, IInteractable* interactable,
              Action callback) override;
    void Hide(IInteractable* interactable) override;
    void ShowTotalEarnedCoin(int amount);

    // Looked up once on first request.
    ICharacterController* characterController();
    IInteractable* activeInteractable() const { return active; }
    FillbarObject* fillBar() const { return fillBarObject.Get(); }
    GameObject* canvas() const { return healthBarCanvas.Get(); }
    // True while a bar (or a hidden bar's timer) is counting down.
    bool IsFilling() const { return activeFillBarSequence.IsActive() || static_cast<bool>(hiddenTimer); }

    void OnEnable() override;
    void LateUpdate() override;

private:
    static Routine StartWhenTimeIsUp(Ref<FillBarController> self, float seconds, std::uint32_t showSerial);
    bool BuildCanvas();
    void StartFilling();
    void StopTimers();
    void RunActiveCallback();

    ICharacterController* characterControllerValue = nullptr;
    Ref<Transform> parentFillBar;
    Ref<FillbarObject> fillBarObject;
    Ref<Camera> camera;
    Ref<GameObject> healthBarCanvas;
    bool isInitialized = false;
    bool isCharacterControllerChecked = false;
    float fillTime = 0.0f;
    bool isFillCancel = false;
    // Identity only: never dereferenced after the station may have gone.
    IInteractable* active = nullptr;
    Action activeCallback;
    Sequence activeFillBarSequence;
    Sequence coinTextSequence;
    Coroutine hiddenTimer;
    std::uint32_t showSerial = 0;
};

}  // namespace tt
