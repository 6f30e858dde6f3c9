/*
 * Turns the argument list into an Options value or the text of the first error, and holds the
 * usage, help and version texts. parseOptions walks the arguments once from left to right; an
 * option with a value also consumes the argument after it. Conflicts between options are checked
 * only after that walk, so the order on the command line does not matter, and a repeated option
 * keeps its last value. Callers must look at ParseResult::error before using the options, since a
 * failed parse still carries whatever was set before it stopped.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// std::from_chars skips no leading blanks and takes no plus sign, and it reports overflow and
// empty text through ec. The test p == end demands that the whole text was used: "12x" leaves 12
// in out but returns false, so out means nothing after a failure.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

std::string usageLine() {
    return "usage: ascentia [--headless] [--frames N | --seconds S] [--seed N] [--data-dir PATH] "
           "[--log-level info|warning|error] [--script FILE|-] [--autoplay N] [--window WxH] [--screenshot "
           "PATH] [--mute] [--no-tutorial] [--help] [--version]";
}

std::string versionText() { return std::string("ascentia ") + ASCENTIA_VERSION; }

// Starts with usageLine, so an option is listed in both texts; a new one has to be added to each
// of them and to parseOptions.
std::string helpText() {
    return usageLine() +
           "\n\n"
           "  --headless         run without a window (also chosen when no display can be opened)\n"
           "  --frames N         stop after N frames (1/60 s each)\n"
           "  --seconds S        stop after S seconds of simulated time\n"
           "  --seed N           seed of the game's random source (default 1)\n"
           "  --data-dir PATH    where the saved game, log and events live\n"
           "                     (default $XDG_DATA_HOME/ascentia or ~/.local/share/ascentia)\n"
           "  --log-level L      info, warning or error (default info)\n"
           "  --script FILE      run automation commands from FILE (- for standard input), one a line;\n"
           "                     each answer is one JSON line on standard output (see README)\n"
           "  --autoplay N       play N runs headless as a player would (buy, merge, Play, tap, Continue),\n"
           "                     one line per run and a summary; --seed picks the player's choices\n"
           "  --window WxH       size of the window in points (default 540x960)\n"
           "  --screenshot PATH  write a PNG of the last frame (with --frames or --seconds)\n"
           "  --mute             the window plays no sound and no music\n"
           "  --no-tutorial      play without the guided first minutes: no lesson starts and none is\n"
           "                     recorded (the buy panel works from the first frame)\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of r with the message set, so each failing branch can leave parseOptions in
    // one statement.
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, which keeps the loop from reading it as an option. The next
        // argument is taken whatever it looks like: in "--script --mute" the file is named
        // "--mute". The reference a stays valid because args itself is not changed.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            // An empty value is refused because an empty Options::script stands for no script at
            // all; --screenshot and --data-dir refuse it for the same reason.
            if (!value(v) || v.empty()) return fail("--script needs a file (or - for standard input)");
            o.script = v;
        } else if (a == "--autoplay") {
            int n = 0;
            if (!value(v)) return fail("--autoplay needs a number of runs");
            if (!parseNumber(v, n) || n < 1) return fail("--autoplay: '" + v + "' is not a whole number >= 1");
            o.autoplay = n;
        } else if (a == "--window") {
            if (!value(v)) return fail("--window needs a size like 540x960");
            // Splits at the first x: "540x960" gives "540" and "960", while "540x960x2" leaves
            // "960x2", which parseNumber rejects. A missing side is empty text and fails the same
            // way.
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
                w <= 0 || h <= 0)
                return fail("--window: '" + v + "' is not WIDTHxHEIGHT, like 540x960");
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs the path of a PNG file");
            o.screenshot = v;
        } else if (a == "--no-tutorial") {
            o.tutorial = false;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames") {
            // Zero is accepted and differs from leaving the option out: frameBudget then returns
            // 0, a bounded run, instead of -1 for no limit.
            long n = 0;
            if (!value(v)) return fail("--frames needs a number of frames");
            if (!parseNumber(v, n) || n < 0) return fail("--frames: '" + v + "' is not a whole number >= 0");
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return fail("--seconds needs a number of seconds");
            double s = 0;
            // from_chars reads "inf" and "nan" as doubles, and nan < 0 is false, so isfinite is
            // what keeps both out.
            if (!parseNumber(v, s) || !std::isfinite(s) || s < 0)
                return fail("--seconds: '" + v + "' is not a number >= 0");
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return fail("--seed needs a number");
            // The seed is unsigned, so from_chars refuses a minus sign and "-1" ends in the error
            // instead of wrapping round.
            if (!parseNumber(v, o.seed)) return fail("--seed: '" + v + "' is not a whole number >= 0");
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a path");
            o.dataDir = v;
        } else if (a == "--log-level") {
            if (!value(v)) return fail("--log-level needs info, warning or error");
            if (v != "info" && v != "warning" && v != "error")
                return fail("--log-level: '" + v + "' is not info, warning or error");
            o.logLevel = v;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // These test whether the optionals hold a value, not what it is, so "--frames 0 --seconds 0"
    // is refused too.
    if (o.frames && o.seconds) return fail("--frames and --seconds cannot be used together");
    if (o.autoplay && !o.script.empty()) return fail("--autoplay and --script cannot be used together");
    if (o.autoplay && (o.frames || o.seconds))
        return fail("--autoplay plays whole runs; it cannot be used together with --frames or --seconds");
    if (o.autoplay && !o.screenshot.empty()) return fail("--autoplay and --screenshot cannot be used together");
    return r;
}

}  // namespace app
