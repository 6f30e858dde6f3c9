// ascentia: the game executable. Without a display (or with --headless) it runs the fixed-step headless player;
// --automation reads JSON-line commands on stdin and answers each on stdout.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/platform/Log.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "ascentia: " << parsed.error << "\n" << app::usageLine() << "\n";
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::cout << app::helpText();
        return 0;
    }
    if (o.version) {
        std::cout << app::versionText() << "\n";
        return 0;
    }
    if (!o.headless && !o.automation)
        eng::Log::info("No windowed player in this build; running headless.");

    try {
        app::GameApp game(o);
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        game.start();
        if (o.automation) {
            app::Automation automation(game);
            automation.run(std::cin, std::cout, g_stop);
        } else {
            long total = o.frames ? *o.frames : o.seconds ? long(*o.seconds / app::GameApp::frameDelta + 0.5) : -1;
            long done = 0;
            // Unbounded runs go on until interrupted or until the game quits (the back key).
            while ((total < 0 || done < total) && !g_stop && !game.quitRequested()) {
                game.frames(1);
                ++done;
                if (total >= 6000 && done % 3600 == 0)
                    eng::Log::info("Simulated " + std::to_string(done / 60) + " of " + std::to_string(total / 60) +
                                   " s");
            }
        }
        game.shutdown();
    } catch (const std::exception& e) {
        std::cerr << "ascentia: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
