// Animator: the animation state of one character skin, without clips. Game
// code sets named parameters, jumps to named states and weights layers; the
// renderer reads the current state, its time, the parameters and the layer
// weights and poses the model procedurally (walking legs, arms raised while
// carrying). States may name a bool or trigger parameter in When: after a
// parameter change the first such state whose parameter is set becomes
// current, and when none is set a state entered that way falls back to the
// default state. Lives on the skin object; call from Update or fixed steps.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/event.h"
#include "engine/reflector.h"

namespace tt {

enum class AnimatorParameterType { Bool = 0, Float = 1, Int = 2, Trigger = 3 };
TT_ENUM_NAMES(AnimatorParameterType, {0, "Bool"}, {1, "Float"}, {2, "Int"}, {3, "Trigger"});

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    float Value = 0.0f;  // bools and triggers: 0 or 1
    void Reflect(Reflector& r) {
        r.Field("Name", Name);
        r.Field("Type", Type);
        r.Field("Value", Value);
    }
};

struct AnimatorState {
    std::string Name;
    float LengthSeconds = 1.0f;
    bool Loop = true;
    std::string When;  // bool or trigger parameter that selects this state; empty: only Play() enters it
    void Reflect(Reflector& r) {
        r.Field("Name", Name);
        r.Field("LengthSeconds", LengthSeconds);
        r.Field("Loop", Loop);
        r.Field("When", When);
    }
};

struct AnimatorLayer {
    std::string Name;
    float Weight = 0.0f;
    void Reflect(Reflector& r) {
        r.Field("Name", Name);
        r.Field("Weight", Weight);
    }
};

class Animator : public Component {
public:
    TT_COMPONENT(Animator)
    Animator();
    void Reflect(Reflector& r) override;

    static constexpr const char* BASE_LAYER = "Base Layer";
    static constexpr float DEFAULT_STATE_LENGTH_SECONDS = 1.0f;

    // Parameters. Setting one that was never authored creates it; reading
    // an unknown one answers false / 0. Lookups compare names in place.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Stays set until a state it selects is entered, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const { return FindParameter(name) >= 0; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }

    // States. Playing a state that was never authored adds it (default length, looping).
    void Play(std::string_view state, float normalizedTime = 0.0f);
    bool HasState(std::string_view state) const { return FindState(state) >= 0; }
    void AddState(const AnimatorState& state);
    const std::vector<AnimatorState>& States() const { return states; }
    // Empty when there are no states at all.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    float CurrentStateLengthSeconds() const;
    // Seconds since the current state was entered (scaled by speed).
    float StateTimeSeconds() const;
    // Looping states wrap to 0..1, others stop at 1.
    float NormalizedTime() const;

    // Layers. Layer 0 is the base layer; an authored list must start with it.
    int LayerCount() const { return static_cast<int>(layers.size()); }
    int GetLayerIndex(std::string_view name) const;  // -1 when missing
    const std::string& GetLayerName(int index) const;
    float GetLayerWeight(int index) const;
    void SetLayerWeight(int index, float weight);
    int AddLayer(std::string_view name, float weight = 0.0f);

    float speed() const { return playbackSpeed; }
    void SetSpeed(float s) { playbackSpeed = s; }

    // Raised by game code at the moments a clip would carry an event.
    Event<const std::string&> OnAnimationEvent;
    void RaiseAnimationEvent(const std::string& name) { OnAnimationEvent.Invoke(name); }

    void Update() override;

private:
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    AnimatorParameter& Parameter(std::string_view name, AnimatorParameterType type);
    void SetValue(std::string_view name, AnimatorParameterType type, float value);
    bool IsSet(std::string_view name) const;
    int SelectedState() const;  // first state whose When parameter is set, or -1
    int DefaultStateIndex() const;
    void Resolve() const;
    void Enter(int index) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorLayer> layers;
    std::string defaultState;
    float playbackSpeed = 1.0f;

    // Current state, settled lazily so that a burst of parameter changes in
    // one call (all off, then one on) never restarts the state it ends in.
    mutable int current = -1;
    mutable float stateTime = 0.0f;
    mutable bool pending = true;
};

}  // namespace tt
