#include "app/Play.h"

#include <cmath>
#include <iostream>
#include <string>

#include "app/Automation.h"
#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "engine/PlatformBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Log.h"

namespace app {

long frameBudget(const Options& o) {
    if (o.frames) return *o.frames;
    if (o.seconds) return long(std::lround(*o.seconds / GameApp::frameDelta));
    return -1;
}

int play(GameApp& game, const Options& o, eng::PlatformBackend& platform, std::istream* script) {
    if (script || o.autoplay) {
        Automation automation(game);
        automation.addStateSource(describeGame);
        if (script) {
            automation.run(*script, std::cout);
            return 0;
        }
        Autoplay player(game, automation, o.seed);
        const AutoplaySummary summary = player.play(*o.autoplay, &std::cout);
        std::cout << Autoplay::summary(summary) << "\n";
        for (const AutoplayRun& run : summary.runs)
            if (run.stuck) return 3;
        return 0;
    }
    // An unbounded run goes on at the real frame rate until the game quits (the back key, the window's close)
    // or a signal stops it; a bounded one runs as fast as it can at the fixed step.
    const long total = frameBudget(o);
    eng::FrameLoop loop;
    loop.frames = total;
    loop.frameDelta = GameApp::frameDelta;
    loop.fixedStep = total >= 0 || !platform.windowed();
    loop.paced = total < 0;
    loop.stop = game.stopFlag();
    loop.afterFrame = [total](long done) {
        if (total >= 6000 && done % 3600 == 0)
            eng::Log::info("Simulated " + std::to_string(done / 60) + " of " + std::to_string(total / 60) +
                           " s");
    };
    eng::runFrameLoop(game.engine(), loop);
    if (!o.screenshot.empty()) {
        std::string error;
        if (!platform.saveScreenshot(o.screenshot, &error)) {
            eng::Log::error(error);
            return 1;
        }
        eng::Log::info("Screenshot written to " + o.screenshot);
    }
    return 0;
}

}  // namespace app
