// runWindowed: the windowed player's main loop. Each frame is one Engine::tick (the attached window handles
// its events, draws and presents inside it), held to 60 frames a second. It ends when the game asks to quit,
// the window is closed, *stop is set or the frame budget is spent; then it writes the screenshot if asked,
// and after a quit request it calls Application::notifyQuit (once per process, so a caller's later call is
// harmless).
#pragma once

#include <csignal>
#include <filesystem>
#include <functional>

namespace eng {

class Engine;
class SdlPlatform;

struct WindowedRun {
    long frames = -1;                  // frames to run; negative: no limit
    std::filesystem::path screenshot;  // PNG of the last frame, written when set
    bool fixedStep = false;            // every frame advances exactly 1/60 s (reproducible screenshots)
    bool paced = true;                 // false: as fast as it goes (tests, screenshots)
    const volatile std::sig_atomic_t* stop = nullptr;  // set by a signal handler: leave after this frame
    std::function<void(float delta)> tick;             // one frame; default: engine.tick(delta)
};

struct WindowedResult {
    long frames = 0;
    bool quit = false;        // the game or the window asked to quit
    double firstFrameMs = 0;  // from the call to the first presented frame
    int exitCode = 0;         // 1 when the screenshot could not be written (an error line says why)
};

WindowedResult runWindowed(Engine& engine, SdlPlatform& window, const WindowedRun& run);

}  // namespace eng
