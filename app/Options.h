// Command-line options of the `ascentia` executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long> frames;      // stop after this many frames
    std::optional<double> seconds;   // stop after this much simulated time
    std::uint64_t seed = 1;          // seeds the engine's one random source
    std::string dataDir;             // empty: the user data directory
    std::string logLevel = "info";
    std::string script;              // automation commands: a file, or "-" for stdin; empty: none
    int windowWidth = 540;           // --window WxH, in screen points
    int windowHeight = 960;
    std::string screenshot;          // --screenshot PATH: a PNG of the last frame
    std::optional<int> autoplay;     // --autoplay N: play N runs as a player would, headless
    bool mute = false;               // --mute: the window plays no sound
    bool tutorial = true;            // --no-tutorial: no lesson is queued and the record's are left alone
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usageLine();
std::string helpText();
std::string versionText();

}  // namespace app
