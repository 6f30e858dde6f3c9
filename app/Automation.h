// Automation: drives a running game with one JSON command per line and answers each with one JSON line.
// Tests, benchmarks and outside tools use it to play the real game. Commands (every answer has "ok"):
//   {"cmd":"frames","n":N}                 run N frames of 1/60 s
//   {"cmd":"seconds","s":S}                run S seconds of frames
//   {"cmd":"press","x":X,"y":Y}            pointer down at screen pixels (origin bottom-left)
//   {"cmd":"move","x":X,"y":Y}             pointer moves while held
//   {"cmd":"release"}                      pointer up
//   {"cmd":"tap","x":X,"y":Y}              press, one frame, release, one frame
//   {"cmd":"key","key":"Escape|Up|Down"}   a key goes down and up over the next two frames
//   {"cmd":"focus","focused":false}        the application loses (or regains) focus
//   {"cmd":"state"}                        scene, frame, time, time scale and the object tree
//   {"cmd":"find","name":"N"}              one object: active flag, world position, components
//   {"cmd":"pref","key":"K"}               one preference value (string, number or null)
//   {"cmd":"quit"}                         quit as the platform does (the game saves), then stop reading
#pragma once

#include <csignal>
#include <iosfwd>
#include <string>

namespace app {

class GameApp;

class Automation {
public:
    explicit Automation(GameApp& game) : game_(game) {}

    // Reads until end of input, a quit command, the game quitting or stop becoming non-zero.
    void run(std::istream& in, std::ostream& out, const volatile std::sig_atomic_t& stop);
    // One command line in, one answer line out (without the newline). Sets done() on quit.
    std::string handle(const std::string& line);
    bool done() const { return done_; }

private:
    GameApp& game_;
    bool done_ = false;
};

}  // namespace app
