/*
 * Runs fixed, unpaced frames up to the budget, then sends the quit notification if quit was
 * requested.
 */
#include "engine/core/Headless.h"

#include "engine/core/FrameLoop.h"

namespace eng {

int Headless::runUntilQuit(int maxFrames) {
    FrameLoop loop;
    loop.frames = maxFrames;
    loop.frameDelta = frameDelta_;
    const int n = int(runFrameLoop(engine_, loop).frames);
    if (engine_.app().quitRequested()) engine_.app().notifyQuit();
    return n;
}

}  // namespace eng
