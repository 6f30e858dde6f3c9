#include "engine/platform/sdl/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace eng {

WindowedResult runWindowed(Engine& engine, SdlPlatform& window, const WindowedRun& run) {
    using Clock = std::chrono::steady_clock;
    constexpr float kFrame = 1.0f / 60.0f;
    const auto framePeriod =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    WindowedResult result;
    const auto start = Clock::now();
    auto previous = start, next = start;
    const int64_t presentedBefore = window.framesPresented();
    while (run.frames < 0 || result.frames < run.frames) {
        if (engine.app().quitRequested() || (run.stop && *run.stop)) break;
        const auto now = Clock::now();
        float delta = run.fixedStep || result.frames == 0
                          ? kFrame
                          : std::chrono::duration<float>(now - previous).count();
        previous = now;
        if (run.tick)
            run.tick(delta);
        else
            engine.tick(delta);
        ++result.frames;
        if (result.frames == 1 && window.framesPresented() > presentedBefore)
            result.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (run.paced) {
            next += framePeriod;
            // After a long stall start counting again instead of rushing to catch up.
            if (Clock::now() > next + framePeriod * 4) next = Clock::now();
            std::this_thread::sleep_until(next);
        }
    }
    result.quit = engine.app().quitRequested();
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
