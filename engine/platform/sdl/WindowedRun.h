// runWindowed: runFrameLoop with a window attached, for the window's tests and benchmark: it also times the
// first presented frame, writes the screenshot if asked, and after a quit request calls
// Application::notifyQuit (once per process, so a caller's later call is harmless).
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
};

struct WindowedResult {
    long frames = 0;
    bool quit = false;        // the game or the window asked to quit
    double firstFrameMs = 0;  // from the call to the first presented frame
    int exitCode = 0;         // 1 when the screenshot could not be written (an error line says why)
};

WindowedResult runWindowed(Engine& engine, SdlPlatform& window, const WindowedRun& run);

}  // namespace eng
