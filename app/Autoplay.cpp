#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <set>
#include <utility>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"

namespace app {
namespace {

using eng::Json;

constexpr size_t kPoolCap = 24;       // a player stops buying before the pool overflows
constexpr int kSettleFrames = 20;     // a bought item drops into the pool
constexpr int kMergeFrames = 40;      // the merge plays out
constexpr int kCheckEvery = 15;       // frames between looks at the state
constexpr float kRunLimit = 120;      // seconds a run may take before the player gives up on it
constexpr float kScreenLimit = 12;    // seconds the level end screen may take to offer Continue
constexpr int kMaxShopSteps = 200;
constexpr float kLessonLimit = 60;    // seconds the tutorial may hold the player at the pool in one go
constexpr float kLessonWait = 2;      // seconds without a current step before the player moves on
constexpr int kMaxTendSteps = 12;     // production purchases before a run, at most
constexpr int kViewFrames = 30;       // the camera swings to the production world
constexpr int kPoolViewFrames = 40;   // the camera is back over the pool and still: drags aim through it
constexpr int kTendFrames = 4;        // a production purchase shows
constexpr int kPopupFrames = 12;      // the pyramid popup fades in
constexpr int kBoostTaps = 4;         // taps on the first pyramid before a run
constexpr float kProductionShare = 0.5f;  // of the balance, spent on the production world before the pool

// Where a finger taps during the climb: the open middle of a portrait screen, clear of every button.
constexpr float kTapLeft = 200, kTapRight = 880, kTapBottom = 1000, kTapTop = 1450;

float number(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}

float cleanMoney(const Json& state) {
    const auto it = state.find("money");
    return it != state.end() ? number(*it, "cleanMoney") : 0.0f;
}

bool flag(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

bool hasButton(const Json& answer, const std::string& name) {
    for (const Json& b : answer.value("buttons", Json::array()))
        if (b.value("name", "") == name && b.value("interactable", false)) return true;
    return false;
}

std::string fixed(float v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    return buf;
}

std::string padLeft(std::string s, size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

}  // namespace

Autoplay::Autoplay(GameApp& game, Automation& automation, std::uint64_t seed)
    : game_(game), automation_(automation), random_(seed) {}

Json Autoplay::ask(const std::string& command) {
    return automation_.answer(command);
}

void Autoplay::frames(int n) {
    if (n > 0) game_.frames(n);
}

bool Autoplay::buyOnce() {
    const Json state = ask("state");
    if (state.value("pool", Json::array()).size() >= kPoolCap) return false;
    std::vector<std::string> affordable;
    for (const Json& b : ask("buttons").value("buttons", Json::array())) {
        const std::string name = b.value("name", "");
        if (name.rfind("Buy_", 0) == 0 && b.value("interactable", false)) affordable.push_back(name);
    }
    if (affordable.empty()) return false;
    const std::string pick = affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(random_)];
    if (!ask("press " + pick).value("ok", false)) return false;
    frames(kSettleFrames);
    return true;
}

// Drops one item onto an equal one, trying the pairs in a random order; false when no pair would take.
bool Autoplay::mergeOnce() {
    const Json pool = ask("state").value("pool", Json::array());
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i < pool.size(); ++i)
        for (size_t j = i + 1; j < pool.size(); ++j)
            if (pool[i].value("itemType", "") == pool[j].value("itemType", "") &&
                pool[i].value("level", 0) == pool[j].value("level", 0))
                pairs.emplace_back(i, j);
    std::shuffle(pairs.begin(), pairs.end(), random_);
    std::set<size_t> used;
    for (const auto& [i, j] : pairs) {
        if (used.count(i) || used.count(j)) continue;
        const Json a = ask("drag-item " + std::to_string(i) + " " + std::to_string(j));
        used.insert(i);
        used.insert(j);
        if (a.value("ok", false) && a.value("merging", false)) {
            frames(kMergeFrames);
            return true;
        }
        frames(kSettleFrames);  // the item fell short; let it land before the next try
    }
    return false;
}

void Autoplay::followTutorial(AutoplayRun& run) {
    const int limit = int(kLessonLimit / GameApp::frameDelta);
    const int idleLimit = int(kLessonWait / GameApp::frameDelta);
    int idle = 0;
    for (int waited = 0; waited < limit && !game_.stopRequested(); waited += kCheckEvery) {
        const Json state = ask("state");
        const Json lesson = state.value("tutorial", Json());
        if (!lesson.is_object()) return;
        const Json current = lesson.value("current", Json());
        if (!current.is_string()) {
            // A step may be about to start: the gate opens, or the last one has just ended.
            if (lesson.value("pending", Json::array()).empty() || (idle += kCheckEvery) > idleLimit) return;
            frames(kCheckEvery);
            continue;
        }
        idle = 0;
        if (!flag(lesson, "doingStep")) return;
        const std::string step = current.get<std::string>();
        const int subStep = lesson.value("subStep", 0);
        // Play moves these on; the production lesson's last part asks for an upgrade page there is none of.
        if (step == "FirstTry" || step == "SecondTry" || (step == "Removed" && subStep >= 1)) return;
        const Json buttons = ask("buttons");
        const char* buy = step == "BuyCoal"         ? "Buy_Coal"
                          : step == "BuyEnginePart" ? "Buy_Bolt"
                          : step == "BuyTicket"     ? "Buy_Ticket"
                                                    : nullptr;
        if (buy && hasButton(buttons, buy)) {
            if (ask(std::string("press ") + buy).value("ok", false)) ++run.bought;
            frames(kSettleFrames);
        } else if (step == "Merge" && mergeOnce()) {
            ++run.merged;
        } else {
            if (hasButton(buttons, "SpeechBox")) ask("press SpeechBox");
            frames(kCheckEvery);
        }
    }
}

void Autoplay::shop(AutoplayRun& run) {
    for (int step = 0; step < kMaxShopSteps && !game_.stopRequested(); ++step) {
        if (mergeOnce()) {
            ++run.merged;
            continue;
        }
        if (buyOnce()) {
            ++run.bought;
            continue;
        }
        return;
    }
}

// Repairs and builds first, then the next pyramid, then the cheapest affordable spot or upgrade.
bool Autoplay::tendOnce(float& budget) {
    const Json offers = ask("state").value("screens", Json::object()).value("offers", Json::array());
    const Json* pick = nullptr;
    float best = 0;
    for (const Json& o : offers) {
        if (!o.value("affordable", false) || number(o, "price") > budget) continue;
        const std::string kind = o.value("kind", "");
        const float rank = kind == "repair" || kind == "build" ? -2 : kind == "area" ? -1 : number(o, "price");
        if (!pick || rank < best) {
            pick = &o;
            best = rank;
        }
    }
    if (!pick) return false;
    budget -= number(*pick, "price");
    const std::string name = pick->value("name", "");
    if (!ask("press " + name).value("ok", false)) return false;
    if (pick->value("kind", "") == "area") {
        frames(kPopupFrames);
        if (!ask("press Buy_Pyramid").value("ok", false)) return false;
    }
    frames(kTendFrames);
    return true;
}

void Autoplay::tend(AutoplayRun& run) {
    const Json state = ask("state");
    // A lesson in progress keeps the player where it wants them.
    const Json lesson = state.value("tutorial", Json());
    if (lesson.is_object() && !lesson.value("current", Json()).is_null()) return;
    const Json screens = state.value("screens", Json());
    if (!screens.is_object()) return;
    if (!screens.value("productionView", false)) {
        if (!ask("press Switch").value("ok", false)) return;
        frames(kViewFrames);
    }
    // The next pyramid is bought whole; otherwise the pool keeps its share.
    float budget = cleanMoney(state) * kProductionShare;
    for (const Json& o : screens.value("offers", Json::array()))
        if (o.value("kind", "") == "area" && o.value("affordable", false)) budget = cleanMoney(state);
    for (int step = 0; step < kMaxTendSteps && !game_.stopRequested() && tendOnce(budget); ++step) ++run.tended;
    // A few taps on the first pyramid: the first focuses it, the rest boost its workers for a while.
    for (int i = 0; i < kBoostTaps && !game_.stopRequested(); ++i)
        if (!ask("tap-object P1").value("ok", false)) break;
    // The buy panel belongs to the pool: the switch's next two stops are the train and the pool.
    ask("press Switch");
    ask("press Switch");
    frames(kPoolViewFrames);
}

// A session may start (or go on after other input) in the middle of a run or on the level end screen: the
// player lets the run end and presses Continue before shopping again.
void Autoplay::resume() {
    const Json s = ask("state");
    if (s.value("levelEndScreen", Json()).is_null() && !flag(s, "buttonPlayHit")) return;
    const int limit = int(kRunLimit / GameApp::frameDelta);
    for (int waited = 0; waited < limit && flag(ask("state"), "runOn") && !game_.stopRequested(); waited += kCheckEvery)
        frames(kCheckEvery);
    if (waitFor("Continue", kScreenLimit)) ask("press Continue");
}

bool Autoplay::waitFor(const std::string& what, float seconds) {
    const int limit = int(seconds / GameApp::frameDelta);
    for (int waited = 0; waited <= limit && !game_.stopRequested(); waited += kCheckEvery) {
        if (what == "Continue") {
            if (hasButton(ask("buttons"), "Continue")) return true;
        } else if (what == "pool") {
            const Json s = ask("state");
            if (s.value("levelEndScreen", Json()).is_null() && !flag(s, "buttonPlayHit") && !flag(s, "sceneStarting"))
                return true;
        } else if (what == "run") {
            if (flag(ask("state"), "runOn")) return true;
        }
        frames(kCheckEvery);
    }
    return false;
}

void Autoplay::climb(AutoplayRun& run) {
    std::uniform_int_distribution<int> cadence(13, 24);  // a finger tapping about three times a second
    std::uniform_real_distribution<float> x(kTapLeft, kTapRight), y(kTapBottom, kTapTop);
    const int limit = int(kRunLimit / GameApp::frameDelta);
    int elapsed = 0, sinceCheck = 0;
    while (elapsed < limit && !game_.stopRequested()) {
        const int wait = cadence(random_);
        frames(wait - 2);
        ask("tap " + fixed(x(random_), 0) + " " + fixed(y(random_), 0));
        elapsed += wait;
        sinceCheck += wait;
        if (sinceCheck < kCheckEvery) continue;
        sinceCheck = 0;
        const Json s = ask("state");
        if (flag(s, "runOn")) continue;
        run.distance = number(s, "travelDistance");
        run.cleared = flag(s, "levelClear") || s.value("levelEndScreen", Json()) == "clear";
        return;
    }
    run.stuck = true;
}

AutoplaySummary Autoplay::play(int runs, std::ostream* out) {
    AutoplaySummary summary;
    const auto wallStart = std::chrono::steady_clock::now();
    const long frameStart = game_.engine().time().frameCount();
    float productionPaid = 0;
    eng::Subscription paid = game::GameManager::OnProductionMoney.subscribe([&](float v) { productionPaid += v; });
    for (int i = 1; i <= runs && !game_.stopRequested() && !game_.quitRequested(); ++i) {
        AutoplayRun run;
        run.run = i;
        resume();
        if (!waitFor("pool", kScreenLimit)) run.stuck = true;
        if (!run.stuck) {
            followTutorial(run);
            tend(run);
            shop(run);
            // Buying may have started a lesson of its own (a Bolt or a Ticket); it wants doing before Play.
            followTutorial(run);
            const Json before = ask("state");
            const Json lesson = before.value("tutorial", Json());
            if (lesson.is_object() && lesson.value("current", Json()).is_string())
                run.lesson = lesson["current"].get<std::string>();
            run.level = before.value("level", 0);
            const float money = cleanMoney(before);
            if (!ask("press Play").value("ok", false) || !waitFor("run", 5)) run.stuck = true;
            if (!run.stuck) climb(run);
            const Json after = ask("state");
            run.balance = cleanMoney(after);
            run.payOut = run.balance - money;
            if (!run.stuck && !waitFor("Continue", kScreenLimit)) run.stuck = true;
            if (!run.stuck) ask("press Continue");
            run.productionPaid = productionPaid;
            productionPaid = 0;
            run.areas = ask("state").value("screens", Json::object()).value("pyramids", 0);
        }
        if (game_.stopRequested()) break;
        summary.runs.push_back(run);
        if (out) *out << line(run, runs) << '\n' << std::flush;
        if (run.stuck) break;
    }
    // The end screen fades away and the pool is back before the game is left.
    waitFor("pool", 2);
    summary.simulatedSeconds = double(game_.engine().time().frameCount() - frameStart) * GameApp::frameDelta;
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return summary;
}

std::string Autoplay::line(const AutoplayRun& r, int total) {
    const std::string outcome = r.stuck ? "stuck" : r.cleared ? "cleared" : "failed";
    return "run " + padLeft(std::to_string(r.run), std::to_string(total).size()) + "/" + std::to_string(total) +
           "  level " + padLeft(std::to_string(r.level + 1), 2) + "  distance " + padLeft(fixed(r.distance, 1), 7) +
           " m  pay-out " + padLeft(fixed(r.payOut, 0), 9) + "  balance " + padLeft(fixed(r.balance, 0), 9) +
           "  bought " + padLeft(std::to_string(r.bought), 2) + "  merged " + padLeft(std::to_string(r.merged), 2) +
           "  production " + padLeft(fixed(r.productionPaid, 0), 8) + "  tended " + padLeft(std::to_string(r.tended), 2) +
           "  pyramids " + std::to_string(r.areas) + "  " + outcome +
           (r.lesson.empty() ? std::string() : "  tutorial " + r.lesson);
}

std::string Autoplay::summary(const AutoplaySummary& s) {
    int cleared = 0, stuck = 0, best = 0;
    float paid = 0, production = 0;
    for (const AutoplayRun& r : s.runs) {
        production += r.productionPaid;
        cleared += r.cleared;
        stuck += r.stuck;
        best = std::max(best, r.level + (r.cleared ? 2 : 1));
        paid += r.payOut;
    }
    const float balance = s.runs.empty() ? 0 : s.runs.back().balance;
    const double speed = s.wallSeconds > 0 ? s.simulatedSeconds / s.wallSeconds : 0;
    return "autoplay: " + std::to_string(s.runs.size()) + " runs, " + std::to_string(cleared) + " cleared, " +
           std::to_string(int(s.runs.size()) - cleared - stuck) + " failed" +
           (stuck ? ", " + std::to_string(stuck) + " stuck" : std::string()) + "; level " + std::to_string(best) +
           " reached; earned " + fixed(paid, 0) + ", production " + fixed(production, 0) + ", pyramids " +
           std::to_string(s.runs.empty() ? 0 : s.runs.back().areas) + ", balance " + fixed(balance, 0) + "; " +
           fixed(float(s.simulatedSeconds), 0) + " simulated s in " + fixed(float(s.wallSeconds), 2) +
           " wall s (" + fixed(float(speed), 0) + " x)";
}

}  // namespace app
