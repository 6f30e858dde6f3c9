// Time: the clocks as game code sees them. Game time is scaled by timeScale and stands still at 0; unscaled
// (real) time always runs. Inside a physics step time() is that step's time and deltaTime() the fixed step.
// Floats on the surface because the game's arithmetic is 32-bit; doubles inside so long sessions stay exact.
#pragma once

#include <cstdint>

namespace eng {

class Time {
public:
    float time() const { return float(inFixedStep_ ? fixedTime_ : time_); }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledTime() const { return float(unscaledTime_); }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float realtimeSinceStartup() const { return float(unscaledTime_); }
    float fixedTime() const { return float(fixedTime_); }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0 ? seconds : fixedDeltaTime_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) {
        timeScale_ = scale < 0 ? 0 : scale;
    }  // takes effect from the next frame

    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    int targetFrameRate() const { return targetFrameRate_; }  // read by the windowed loop only
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Exact clocks for the scheduler and tests.
    double timeExact() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTimeExact() const { return unscaledTime_; }

private:
    friend class Engine;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    int targetFrameRate_ = -1;
};

}  // namespace eng
