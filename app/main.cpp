// ascentia: the game executable. It runs the fixed-step headless player; --script FILE (or -) reads automation
// commands, one a line, and answers each with one JSON line on stdout; --autoplay N plays N runs by itself.
#include <csignal>
#include <cstdio>
#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/Automation.h"
#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/WindowedRun.h"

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
    std::ifstream scriptFile;
    if (!o.script.empty() && o.script != "-") {
        scriptFile.open(o.script);
        if (!scriptFile) {
            std::cerr << "ascentia: cannot read the script file '" << o.script << "'\n";
            return 2;
        }
    }
    std::unique_ptr<eng::SdlPlatform> window;
    if (!o.headless && o.script.empty() && !o.autoplay) {
        eng::WindowConfig wc;
        wc.width = o.windowWidth;
        wc.height = o.windowHeight;
        wc.spriteBook = std::string(ASCENTIA_CONTENT_DIR) + "/sprites/sprites.json";
        wc.allowOffscreen = !o.screenshot.empty();
        // A run of set length is drawn as fast as it goes, not in real time: its sound would make no sense.
        if (!o.frames && !o.seconds)
            wc.soundDir = std::string(ASCENTIA_CONTENT_DIR) + "/sounds";
        else
            eng::Log::info("Sound is off: a run of set length (--frames, --seconds) is not played in real time");
        wc.mute = o.mute;
        try {
            window = std::make_unique<eng::SdlPlatform>(wc);
        } catch (const eng::SdlError& e) {
            if (e.kind() != eng::SdlError::Kind::NoDisplay) {
                std::cerr << "ascentia: " << e.what() << "\n";
                return 1;
            }
            eng::Log::info(std::string(e.what()) + " Running headless.");
        }
    }
    if (!o.screenshot.empty() && !window) {
        std::cerr << "ascentia: --screenshot needs the windowed player (not --headless or --script)\n";
        return 2;
    }

    try {
        app::GameApp game(o, window ? window->inputSource() : nullptr);
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        long total = o.frames ? *o.frames : o.seconds ? long(*o.seconds / app::GameApp::frameDelta + 0.5) : -1;
        if (window) {
            window->attach(game.engine());
            window->setFocusHandler([&game](bool focused) { game.setFocus(focused); });
            game.start();
            eng::WindowedRun run;
            run.frames = total;
            run.screenshot = o.screenshot;
            run.fixedStep = total >= 0;
            run.paced = total < 0;
            run.stop = &g_stop;
            eng::WindowedResult result = eng::runWindowed(game.engine(), *window, run);
            game.shutdown();
            return result.exitCode;
        }
        game.start();
        if (o.autoplay) {
            app::Automation automation(game);
            automation.addStateSource(app::describeGame);
            app::Autoplay player(game, automation, o.seed);
            const app::AutoplaySummary summary = player.play(*o.autoplay, &std::cout, g_stop);
            std::cout << app::Autoplay::summary(summary) << "\n";
            game.shutdown();
            for (const app::AutoplayRun& run : summary.runs)
                if (run.stuck) return 3;
            return 0;
        }
        if (!o.script.empty()) {
            app::Automation automation(game);
            automation.addStateSource(app::describeGame);
            automation.run(o.script == "-" ? std::cin : scriptFile, std::cout, g_stop);
        } else {
            long done = 0;
            // An unbounded run goes on at the real frame rate until interrupted or until the game quits (the
            // back key); a bounded one runs as fast as it can.
            auto next = std::chrono::steady_clock::now();
            const auto frame = std::chrono::microseconds(16667);
            while ((total < 0 || done < total) && !g_stop && !game.quitRequested()) {
                game.frames(1);
                ++done;
                if (total < 0) std::this_thread::sleep_until(next += frame);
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
