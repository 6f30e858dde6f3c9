#include "engine/platform/sdl/WindowedRun.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace eng {

WindowedResult runWindowed(Engine& engine, SdlPlatform& window, const WindowedRun& run) {
    using Clock = std::chrono::steady_clock;
    WindowedResult result;
    const auto start = Clock::now();
    const int64_t presentedBefore = window.framesPresented();
    FrameLoop loop;
    loop.frames = run.frames;
    loop.fixedStep = run.fixedStep;
    loop.paced = run.paced;
    loop.stop = run.stop;
    loop.afterFrame = [&](long done) {
        if (done == 1 && window.framesPresented() > presentedBefore) {
            window.finishFrame();  // handed to the drawing thread is not yet shown
            result.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    };
    const FrameLoopResult ran = runFrameLoop(engine, loop);
    result.frames = ran.frames;
    result.quit = ran.quit;
    if (!run.screenshot.empty()) {
        std::string error;
        if (window.saveScreenshot(run.screenshot, &error)) {
            Log::info("Screenshot written to " + run.screenshot.string());
        } else {
            Log::error(error);
            result.exitCode = 1;
        }
    }
    if (result.quit) engine.app().notifyQuit();
    return result;
}

}  // namespace eng
