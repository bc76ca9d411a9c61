/*
 * Runs a small state machine that settles lazily: setters store a parameter and mark pending, and
 * Resolve picks the state at the next state read, Play or Update. Enter makes a state current,
 * restarts its time and spends the trigger that selected it. Update settles first, then advances
 * the time, then moves on from a finished one-shot state. The const getters of the current state
 * go through Resolve too, so a mere read can change the state and clear a trigger.
 */
#include "engine/animator.h"

#include <cmath>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/time.h"

namespace tt {

TT_REGISTER_COMPONENT(Animator)

namespace {
const std::string EMPTY;
}

Animator::Animator() {
    parameters.reserve(16);
    states.reserve(8);
    layers.reserve(4);
    layers.push_back({BASE_LAYER, 1.0f});
}

void Animator::Reflect(Reflector& r) {
    r.Field("Parameters", parameters);
    r.Field("States", states);
    r.Field("DefaultState", defaultState);
    r.Field("Layers", layers);
    r.Field("Speed", playbackSpeed);
    if (r.IsReading()) {
        if (layers.empty()) layers.push_back({BASE_LAYER, 1.0f});
        for (auto& l : layers) l.Weight = math::Clamp01(l.Weight);
        // Indexes from before the read may name other states now, so the next Resolve chooses
        // afresh.
        current = -1;
        pending = true;
    }
}

int Animator::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].Name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == name) return static_cast<int>(i);
    return -1;
}

// The type is used only on creation; an existing parameter keeps its own. The returned reference
// is good until another parameter is added, which may move the vector's elements.
AnimatorParameter& Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    int i = FindParameter(name);
    if (i >= 0) return parameters[static_cast<std::size_t>(i)];
    parameters.push_back({std::string(name), type, 0.0f});
    return parameters.back();
}

void Animator::SetValue(std::string_view name, AnimatorParameterType type, float value) {
    AnimatorParameter& p = Parameter(name, type);
    if (p.Value == value) return;
    p.Value = value;
    pending = true;
}

bool Animator::IsSet(std::string_view name) const {
    int i = FindParameter(name);
    return i >= 0 && parameters[static_cast<std::size_t>(i)].Value != 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetValue(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    return IsSet(name);
}

void Animator::SetFloat(std::string_view name, float value) {
    SetValue(name, AnimatorParameterType::Float, value);
}
float Animator::GetFloat(std::string_view name) const {
    int i = FindParameter(name);
    return i >= 0 ? parameters[static_cast<std::size_t>(i)].Value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    SetValue(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}

void Animator::SetTrigger(std::string_view name) {
    SetValue(name, AnimatorParameterType::Trigger, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    // The check keeps a reset from creating a parameter nobody has set.
    if (FindParameter(name) >= 0) SetValue(name, AnimatorParameterType::Trigger, 0.0f);
}

// List order is priority: when the parameters of the second and fifth states are both set, the
// second wins.
int Animator::SelectedState() const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (!states[i].When.empty() && IsSet(states[i].When)) return static_cast<int>(i);
    return -1;
}

int Animator::DefaultStateIndex() const {
    if (states.empty()) return -1;
    int i = defaultState.empty() ? -1 : FindState(defaultState);
    return i >= 0 ? i : 0;
}

void Animator::Enter(int index) const {
    current = index;
    stateTime = 0.0f;
    if (index < 0) return;
    // A trigger is spent by the state it selected.
    const std::string& when = states[static_cast<std::size_t>(index)].When;
    int p = when.empty() ? -1 : FindParameter(when);
    // The value is cleared directly, without marking pending. Marking it could make the next
    // Resolve find nothing set and drop the state just entered back to the default.
    if (p >= 0 && parameters[static_cast<std::size_t>(p)].Type == AnimatorParameterType::Trigger)
        const_cast<AnimatorParameter&>(parameters[static_cast<std::size_t>(p)]).Value = 0.0f;
}

void Animator::Resolve() const {
    if (!pending) return;
    pending = false;
    if (current >= static_cast<int>(states.size())) current = -1;
    int selected = SelectedState();
    if (selected >= 0) {
        // Already being in the selected state must not restart its time.
        if (selected != current) Enter(selected);
        return;
    }
    // Only a state that has a When parameter falls back once nothing is set; one without it stays
    // until another state is selected or played.
    if (current < 0 || !states[static_cast<std::size_t>(current)].When.empty()) {
        int fallback = DefaultStateIndex();
        if (fallback != current) Enter(fallback);
    }
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // Settles earlier parameter changes first; left pending, they could replace the played state
    // at the next read.
    Resolve();
    int i = FindState(state);
    if (i < 0) {
        AddState({std::string(state), DEFAULT_STATE_LENGTH_SECONDS, true, {}});
        i = static_cast<int>(states.size()) - 1;
    }
    current = i;
    // Sets the time itself instead of calling Enter, so no trigger is spent. A normalizedTime of
    // 0.25 in a 2-second state starts at 0.5 s.
    stateTime = math::Clamp01(normalizedTime) * states[static_cast<std::size_t>(i)].LengthSeconds;
}

void Animator::AddState(const AnimatorState& state) {
    if (FindState(state.Name) >= 0) {
        Log::Warning("Animator on {}: state {} already exists", name(), state.Name);
        return;
    }
    states.push_back(state);
    pending = true;
}

const std::string& Animator::CurrentStateName() const {
    Resolve();
    return current >= 0 ? states[static_cast<std::size_t>(current)].Name : EMPTY;
}

float Animator::CurrentStateLengthSeconds() const {
    Resolve();
    return current >= 0 ? states[static_cast<std::size_t>(current)].LengthSeconds : 0.0f;
}

float Animator::StateTimeSeconds() const {
    Resolve();
    return stateTime;
}

float Animator::NormalizedTime() const {
    Resolve();
    if (current < 0) return 0.0f;
    const AnimatorState& s = states[static_cast<std::size_t>(current)];
    // A state without length counts as finished, which also avoids dividing by zero.
    if (s.LengthSeconds <= 0) return 1.0f;
    float n = stateTime / s.LengthSeconds;
    // After 2.5 s in a 1-second state a loop reads 0.5 and a one-shot 1.
    return s.Loop ? n - std::floor(n) : std::min(n, 1.0f);
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].Name == layerName) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::GetLayerName(int index) const {
    if (index < 0 || index >= LayerCount()) return EMPTY;
    return layers[static_cast<std::size_t>(index)].Name;
}

float Animator::GetLayerWeight(int index) const {
    if (index < 0 || index >= LayerCount()) return 0.0f;
    return layers[static_cast<std::size_t>(index)].Weight;
}

void Animator::SetLayerWeight(int index, float weight) {
    if (index < 0 || index >= LayerCount()) {
        Log::Warning("Animator on {}: no layer {}", name(), index);
        return;
    }
    layers[static_cast<std::size_t>(index)].Weight = math::Clamp01(weight);
}

int Animator::AddLayer(std::string_view layerName, float weight) {
    // An existing layer keeps its weight; the argument applies only to a new one.
    if (int i = GetLayerIndex(layerName); i >= 0) return i;
    layers.push_back({std::string(layerName), math::Clamp01(weight)});
    return LayerCount() - 1;
}

void Animator::Update() {
    Resolve();
    if (current < 0) return;
    stateTime += Time::DeltaTime() * playbackSpeed;
    const AnimatorState& s = states[static_cast<std::size_t>(current)];
    if (s.Loop || stateTime < s.LengthSeconds) return;
    // A one-shot state that ran out hands over to whatever the parameters ask for.
    int next = SelectedState();
    if (next < 0) next = DefaultStateIndex();
    // When nothing else is asked for, the same state is kept without a restart, so NormalizedTime
    // holds at 1.
    if (next != current) Enter(next);
}

}  // namespace tt
