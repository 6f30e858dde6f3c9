// Automation: drives a running game with one text command per line and answers each with one JSON line,
// {"ok":true,...} or {"ok":false,"error":"..."}; a bad line never stops the session. Tests, benchmarks and
// outside tools play the real game through it. Screen positions are pixels, origin bottom-left.
//
//   frames N            run N frames of 1/60 s            seconds S        run S seconds of frames
//   state               scene, frame, time, time scale, sceneStarting (built since the last frame: no clicks
//                       yet), and what the game adds (see addStateSource)
//   objects             the object tree: names, active flags, positions, components
//   find NAME           one active object by name
//   texts               every visible UI text, by object name
//   buttons             every visible button: name, label, interactable
//   press NAME          click a visible, interactable button by object name
//   touch down X Y      first finger down              touch move X Y / touch up
//   tap X Y             touch down, one frame, touch up, one frame
//   key escape|up|down  the key goes down and up over the next two frames
//   pref KEY            one preference value (string, number or null)
//   focus-lost          the application loses focus (the game saves)   focus-gained
//   drag-item I J       a finger picks up pool item I, drags it onto item J over several frames and lets go
//   add-money AMOUNT    clean money for the player, as if earned (for scripted purchases)
//   quit                quit as the platform does (the game saves); the session ends
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace app {

class GameApp;

class Automation {
public:
    explicit Automation(GameApp& game) : game_(game) {}

    // Subsystems add their part of the "state" answer.
    void addStateSource(std::function<void(eng::Json&)> source) { stateSources_.push_back(std::move(source)); }

    // Reads until end of input, quit, the game quitting, or the game's stop flag going up (a signal: a read
    // of standard input it interrupts ends the session too).
    void run(std::istream& in, std::ostream& out);
    // One command in, one answer out (no newline). Sets done() on quit.
    std::string handle(const std::string& line);
    // The same answer before it is written out, for players inside the process.
    eng::Json answer(const std::string& line);
    bool done() const { return done_; }

private:
    eng::Json dispatch(const std::vector<std::string>& words);
    eng::Json dragItem(size_t from, size_t onto);

    GameApp& game_;
    std::vector<std::function<void(eng::Json&)>> stateSources_;
    bool done_ = false;
};

}  // namespace app
