// The real game scene, headless, driven as the automation drives it: a whole frame at the pool with 30 items,
// a whole frame during a run with the 30 items piled on the train (targets <= 0.3 ms each), the cold start of
// the headless player to its first frame (<= 100 ms), and the autoplay's speed in simulated seconds per wall
// second (>= 300). Each game lives in a fresh temporary data directory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Automation.h"
#include "bench/HeadlessGame.h"
#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Scenes.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Json.h"

namespace {

// Thirty items settled in the pool.
struct Game : bench::HeadlessGame {
    void fillPool() {
        HeadlessGame::fillPool();
        ask("seconds 3");
    }
};

void BM_PoolFrame30Items(benchmark::State& state) {
    Game g;
    g.fillPool();
    const size_t items = g.ask("state")["pool"].size();
    for (auto _ : state) g.game->frames(1);
    state.counters["items"] = double(items);
}
BENCHMARK(BM_PoolFrame30Items)->Unit(benchmark::kMicrosecond);

// Two and a half simulated seconds of a run (a tank of ten Coal lasts a little longer), tapped four times a second.
void BM_RunFrame30Items(benchmark::State& state) {
    Game g;
    g.fillPool();
    g.ask("press Play");
    g.ask("seconds 2.5");
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 15 == 0) g.ask("tap 540 1300");
        else g.game->frames(1);
    }
    const eng::Json s = g.ask("state");
    state.counters["runOnAtEnd"] = s.value("runOn", false) ? 1 : 0;
    state.counters["distance"] = s.value("travelDistance", 0.0);
}
BENCHMARK(BM_RunFrame30Items)->Iterations(150)->Unit(benchmark::kMicrosecond);

void BM_ColdStart(benchmark::State& state) {
    for (auto _ : state) {
        auto g = std::make_unique<Game>();
        g->game->frames(1);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AutoplaySpeed(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        Game g;
        app::Autoplay player(*g.game, *g.automation, 1);
        const app::AutoplaySummary s = player.play(int(state.range(0)), nullptr);
        simulated += s.simulatedSeconds;
        wall += s.wallSeconds;
    }
    state.counters["simSecondsPerWallSecond"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_AutoplaySpeed)->Arg(10)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
