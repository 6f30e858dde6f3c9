// play: what the game does once it is up, by the command line: a script of automation commands, the
// autoplay, or frames (a window's paced loop, or a headless frame budget), all through GameApp::frames and
// the one frame loop. Returns the exit code of the session (before the final save's).
#pragma once

#include <iosfwd>

namespace eng {
class PlatformBackend;
}

namespace app {

class GameApp;
struct Options;

// script: the open command stream of --script, else null. Exit codes: 0 done, 1 the screenshot could not be
// written, 3 an autoplay run got stuck.
int play(GameApp& game, const Options& options, eng::PlatformBackend& platform, std::istream* script);

// The frame budget of --frames / --seconds; negative: no limit.
long frameBudget(const Options& options);

}  // namespace app
