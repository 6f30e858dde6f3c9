// Autoplay: a simulated player for the headless game. Each run it first does what a running tutorial step
// asks, as a new player would; then it buys what it can afford through the buy
// buttons, merges equal items with finger drags, presses Play, taps at a human cadence while the train
// climbs and presses Continue on the level end screen; every step goes through the automation commands, so it
// plays the real game with the real input and buttons. Its choices come from its own seeded random source.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace app {

class Automation;
class GameApp;

struct AutoplayRun {
    int run = 0;         // counted from 1
    int level = 0;       // the level index the run was played on
    float distance = 0;  // metres travelled
    float payOut = 0;    // clean money the run brought in
    float balance = 0;   // clean money after it
    int bought = 0;
    int merged = 0;
    int tended = 0;            // production purchases, repairs and builds before the run
    float productionPaid = 0;  // clean money the production world paid since the run before
    int areas = 0;             // pyramids owned after it
    bool cleared = false;
    bool stuck = false;  // a step never came (no Play, the run never ended, no Continue)
    std::string lesson;  // the tutorial step current when Play was pressed; empty: none
};

struct AutoplaySummary {
    std::vector<AutoplayRun> runs;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
};

class Autoplay {
public:
    Autoplay(GameApp& game, Automation& automation, std::uint64_t seed);

    // Plays up to `runs` runs, stopping early when a run gets stuck or the game's stop flag goes up (the run
    // it interrupts is left out of the summary). With out, one line per run as it ends.
    AutoplaySummary play(int runs, std::ostream* out);

    static std::string line(const AutoplayRun& run, int total);
    static std::string summary(const AutoplaySummary& s);

private:
    eng::Json ask(const std::string& command);
    void frames(int n);
    // Buys and merges until nothing more is affordable or mergeable; counts into run.
    void shop(AutoplayRun& run);
    bool mergeOnce();
    bool buyOnce();
    bool waitFor(const std::string& what, float seconds);
    void resume();
    void climb(AutoplayRun& run);
    // The production half: opens the world, builds and buys the next pyramid, repairs and buys the cheapest
    // affordable spot or upgrade; counts into run.
    void tend(AutoplayRun& run);
    bool tendOnce(float& budget);
    // Does what the running tutorial step asks (taps its speech box, buys, merges) until no step needs the
    // player at the pool; Play, which some steps ask for, is left to the run.
    void followTutorial(AutoplayRun& run);

    GameApp& game_;
    Automation& automation_;
    std::mt19937_64 random_;
};

}  // namespace app
