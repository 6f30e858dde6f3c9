// ascentia: the game executable. Parse the flags, open the platform (the window, or the null backend when
// headless or without a display), run the game (frames, --script commands or --autoplay runs), save, exit.
#include <signal.h>

#include <csignal>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/Play.h"
#include "engine/platform/Log.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

// The first SIGINT, SIGTERM or SIGHUP asks the game to save and leave after the frame it is in; a second one
// ends the process at once. Reads are not restarted, so a session waiting on standard input ends too.
void onStopSignal(int signal) {
    g_stop = 1;
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
}

void catchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
    // A reader of the answers that went away is a failed write (the session ends and saves), not a death.
    std::signal(SIGPIPE, SIG_IGN);
}

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The window when one is wanted and a display opens; the null backend otherwise.
std::unique_ptr<eng::PlatformBackend> openPlatform(const app::Options& o) {
    if (!o.headless && o.script.empty() && !o.autoplay) {
        eng::WindowConfig wc;
        wc.width = o.windowWidth;
        wc.height = o.windowHeight;
        wc.spriteBook = std::string(ASCENTIA_CONTENT_DIR) + "/sprites/sprites.json";
        wc.allowOffscreen = !o.screenshot.empty();
        wc.keepFrames = !o.screenshot.empty();
        // A run of set length is drawn as fast as it goes, not in real time: its sound would make no sense.
        if (!o.frames && !o.seconds)
            wc.soundDir = std::string(ASCENTIA_CONTENT_DIR) + "/sounds";
        else
            eng::Log::info("Sound is off: a run of set length (--frames, --seconds) is not played in real time");
        wc.mute = o.mute;
        try {
            return std::make_unique<eng::SdlPlatform>(wc);
        } catch (const eng::SdlError& e) {
            if (e.kind() != eng::SdlError::Kind::NoDisplay) throw;
            eng::Log::info(std::string(e.what()) + " Running headless.");
        }
    }
    if (!o.screenshot.empty())
        throw UsageError("--screenshot needs the windowed player (not --headless or --script)");
    return std::make_unique<eng::NullPlatform>();
}

std::unique_ptr<std::istream> openScript(const app::Options& o) {
    if (o.script.empty() || o.script == "-") return nullptr;
    auto file = std::make_unique<std::ifstream>(o.script);
    if (!*file) throw UsageError("cannot read the script file '" + o.script + "'");
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    const app::Options& o = parsed.options;
    if (!parsed.error.empty()) {
        std::cerr << "ascentia: " << parsed.error << "\n" << app::usageLine() << "\n";
        return 2;
    }
    if (o.help || o.version) {
        std::cout << (o.help ? app::helpText() : app::versionText() + "\n");
        return 0;
    }
    // Before the content loads: a stop that comes while it loads still ends with a save, not a kill.
    catchStopSignals();
    try {
        const std::unique_ptr<std::istream> scriptFile = openScript(o);
        std::istream* script = scriptFile ? scriptFile.get() : o.script == "-" ? &std::cin : nullptr;
        const std::unique_ptr<eng::PlatformBackend> platform = openPlatform(o);
        app::GameApp game(o, platform.get());
        game.setStopFlag(&g_stop);
        game.start();
        const int played = app::play(game, o, *platform, script);
        const bool saved = game.shutdown();
        if (!saved)
            std::cerr << "ascentia: the game could not be saved (see the error above)\n";
        else if (g_stop)
            eng::Log::info("Stopped by a signal; the game was saved");
        return played != 0 ? played : saved ? 0 : 1;
    } catch (const UsageError& e) {
        std::cerr << "ascentia: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "ascentia: " << e.what() << "\n";
        return 1;
    }
}
