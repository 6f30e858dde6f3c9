// Headless: the engine without a window, for tests, benchmarks and the command-line player. Fixed frames of
// 1/60 s unless told otherwise; physics at the engine's fixed step.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Engine.h"

namespace eng {

class Headless {
public:
    explicit Headless(EngineConfig config = {}, float frameDelta = 1.0f / 60.0f)
        : engine_(config), frameDelta_(frameDelta) {}

    Engine& engine() { return engine_; }
    World& world() { return engine_.world(); }
    Time& time() { return engine_.time(); }

    // Registers the scene under the next free build index and returns that index.
    int addScene(std::string name, SceneBuilder build) {
        int index = nextIndex_++;
        engine_.scenes().registerScene(std::move(name), index, std::move(build));
        return index;
    }
    void start(int buildIndex = 0) { engine_.start(buildIndex); }
    void frames(int n) { engine_.runFrames(n, frameDelta_); }
    void seconds(float s) { engine_.runSeconds(s, frameDelta_); }
    // Frames until quit was requested or maxFrames ran; returns the frames run.
    int runUntilQuit(int maxFrames);
    float frameDelta() const { return frameDelta_; }

private:
    Engine engine_;
    float frameDelta_;
    int nextIndex_ = 0;
};

}  // namespace eng
