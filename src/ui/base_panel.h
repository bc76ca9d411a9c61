// BasePanel: the common base of every screen panel. Owns the open and close
// animations (on unscaled time, so they play while the game is paused) and
// closing by a press on the dimmed background. One instance per panel type,
// made by PanelManager and kept for the run; ShowPanel/HidePanel are called
// from any frame phase on the main thread.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "engine/reflector.h"

namespace tt {

class GameObject;
class Image;
class PanelData;

enum class PanelAnimType { None = 0, Shring = 1, Fade = 2 };
TT_ENUM_NAMES(PanelAnimType, {0, "None"}, {1, "Shring"}, {2, "Fade"});

class BasePanel : public Component {
public:
    void Reflect(Reflector& r) override;
    // Subclasses that override it call it first.
    void Awake() override;

    // Subclasses read their payload first, then call the base.
    virtual void ShowPanel(PanelData* data);
    virtual void HidePanel();
    // True while the panel waits on something outside the game (an advert):
    // walking away does not close it then.
    virtual bool Busy() const { return false; }
    // The sub-panel collapsed to zoomOutSize.
    void SetScaleSubPanel();

    bool IsVisable = false;
    Ref<Image> Background;
    float FadeAmount = 0.2f;

    PanelAnimType GetAnimationType() const { return animationType; }
    void SetAnimationType(PanelAnimType t) { animationType = t; }
    float GetAnimationDuration() const { return animationDuration; }
    void SetAnimationDuration(float seconds) { animationDuration = seconds; }
    float GetZoomOutSize() const { return zoomOutSize; }
    bool GetHideOnInputExit() const { return hideOnInputExit; }
    void SetHideOnInputExit(bool v) { hideOnInputExit = v; }
    GameObject* SubPanel() const { return panel.Get(); }
    void SetSubPanel(GameObject* go) { panel = go; }

private:
    void KillTweens();
    void OpenAnimation();
    void CloseAnimation();

    PanelAnimType animationType = PanelAnimType::None;
    float animationDuration = 0.3f;  // seconds, every open and close tween
    float zoomOutSize = 0.1f;
    bool hideOnInputExit = true;
    Ref<GameObject> panel;
};

}  // namespace tt
