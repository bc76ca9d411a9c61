/*
 * Reads and writes the TimeState of whichever World is current, fetched anew on each call, so a
 * World must be current. During a fixed step the scaled delta and scaled time come from the fixed
 * clock, while the unscaled values stay the same.
 */
#include "engine/time.h"

#include "engine/world.h"

namespace tt {

namespace {
TimeState& T() {
    return World::Current().time;
}
}  // namespace

float Time::DeltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::SmoothDeltaTime() {
    return T().smoothDeltaTime;
}
float Time::TimeSinceStart() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::UnscaledTimeSinceStart() {
    return static_cast<float>(T().unscaledTime);
}
double Time::TimeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
double Time::UnscaledTimeAsDouble() {
    return T().unscaledTime;
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -1 pauses scaled time instead of reversing it.
    T().timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::FrameCount() {
    return T().frameCount;
}
bool Time::InFixedStep() {
    return T().inFixedStep;
}

}  // namespace tt
