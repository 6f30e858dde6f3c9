// runFrameLoop: the one loop every player runs, windowed or headless: Engine::tick, frame after frame, until
// the frame budget is spent, the game asks to quit or the stop flag (set by a signal handler) is up. Whatever
// platform is attached to the engine does its part inside the tick (a window pumps events, draws and
// presents; the null backend does nothing), so only the step and the pacing differ between players.
#pragma once

#include <csignal>
#include <functional>

namespace eng {

class Engine;

struct FrameLoop {
    long frames = -1;                                  // frames to run; negative: until quit or stop
    float frameDelta = 1.0f / 60.0f;                   // the fixed step, and the pace of a paced loop
    bool fixedStep = true;                             // false: each frame advances by the wall time it took
    bool paced = false;                                // held to one frame per frameDelta of wall time
    const volatile std::sig_atomic_t* stop = nullptr;  // checked before every frame
    std::function<void(long framesDone)> afterFrame;   // progress lines of long runs
};

struct FrameLoopResult {
    long frames = 0;
    bool quit = false;     // the game or the window asked to quit
    bool stopped = false;  // the stop flag ended the loop
};

FrameLoopResult runFrameLoop(Engine& engine, const FrameLoop& loop);

}  // namespace eng
