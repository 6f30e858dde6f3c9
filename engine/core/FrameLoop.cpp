/*
 * Ticks the engine until the frame budget, the stop flag or a quit request ends the loop, choosing
 * each frame's delta and optionally sleeping to hold the pace.
 */
#include "engine/core/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"

namespace eng {

FrameLoopResult runFrameLoop(Engine& engine, const FrameLoop& loop) {
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(loop.frameDelta));
    FrameLoopResult result;
    auto previous = Clock::now(), next = previous;
    while (loop.frames < 0 || result.frames < loop.frames) {
        if (loop.stop && *loop.stop) {
            result.stopped = true;
            break;
        }
        if (engine.app().quitRequested()) break;
        const auto now = Clock::now();
        // The first frame has no earlier one to measure against, so it takes the nominal step.
        const float delta = loop.fixedStep || result.frames == 0
                                ? loop.frameDelta
                                : std::chrono::duration<float>(now - previous).count();
        previous = now;
        engine.tick(delta);
        ++result.frames;
        if (loop.afterFrame) loop.afterFrame(result.frames);
        if (loop.paced) {
            // Deadlines build on each other, not on the wake-up time, so small oversleeps do not
            // add up.
            next += period;
            // After a long stall start counting again instead of rushing to catch up.
            if (Clock::now() > next + period * 4) next = Clock::now();
            std::this_thread::sleep_until(next);
        }
    }
    // Read again here so that a quit requested in the last budgeted frame is reported.
    result.quit = engine.app().quitRequested();
    return result;
}

}  // namespace eng
