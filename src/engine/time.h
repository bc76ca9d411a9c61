// Time: the clock of the current World. Scaled time drives gameplay, the
// unscaled clock drives UI animations that must run while the game is paused.
// Inside a fixed step DeltaTime() is the fixed step.
#pragma once
#include <cstdint>

namespace tt {

struct TimeState {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    double fixedTime = 0;     // scaled time of the last fixed step
    float deltaTime = 0;      // scaled seconds of the current frame
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;  // scaled, a running average that hides single long frames
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped (fixed steps too)
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float SmoothDeltaTime();
    static float TimeSinceStart();          // scaled ("time")
    static float UnscaledTimeSinceStart();  // real ("unscaledTime")
    static double TimeAsDouble();
    static double UnscaledTimeAsDouble();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
    static bool InFixedStep();
};

}  // namespace tt
