#include "engine/core/Headless.h"

namespace eng {

int Headless::runUntilQuit(int maxFrames) {
    int n = 0;
    while (n < maxFrames && !engine_.app().quitRequested()) {
        engine_.tick(frameDelta_);
        ++n;
    }
    if (engine_.app().quitRequested()) engine_.app().notifyQuit();
    return n;
}

}  // namespace eng
