// Frame cost of the scene runtime: hook dispatch, routine resumption, and heap allocations in a steady frame.
// Targets: <= 20 ns per component per frame (fixed + update + late hooks), <= 50 ns per resumed routine,
// 0 allocations per steady frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/core/Headless.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace eng;

class Busy : public Component {
public:
    void onFixedUpdate() override { ++fixed; }
    void onUpdate() override { ++updates; }
    void onLateUpdate() override { ++late; }
    int fixed = 0, updates = 0, late = 0;
};

class Idle : public Component {};  // no hooks: must cost nothing per frame

class Waiter : public Component {
public:
    Routine everyFrame() {
        for (;;) {
            co_await nextFrame();
            ++resumes;
        }
    }
    Routine longWait() {
        for (;;) co_await waitSeconds(1e6f);
    }
    int resumes = 0;
};

// Runs warm-up frames, then times one frame per iteration and reports allocations per frame.
template <class Setup>
void runFrames(benchmark::State& state, int perFrameUnits, Setup setup) {
    Headless h;
    h.addScene("Bench", setup);
    h.start();
    h.frames(120);  // starts, list merges and vector growth happen here
    long long allocsBefore = g_allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        h.engine().tick(1.0f / 60.0f);
        ++frames;
    }
    long long allocs = g_allocations - allocsBefore;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0.0;
    state.counters["ns_per_unit"] = benchmark::Counter(
        double(frames) * perFrameUnits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(frames * perFrameUnits);
}

void BM_FrameHooks(benchmark::State& state) {
    const int n = int(state.range(0));
    runFrames(state, n, [n](World& w) {
        for (int i = 0; i < n; ++i) w.createObject("Busy").addComponent<Busy>();
        // Components without hooks ride along and must not show up in the cost.
        for (int i = 0; i < n; ++i) w.createObject("Idle").addComponent<Idle>();
    });
}
BENCHMARK(BM_FrameHooks)->Arg(1000);

void BM_RoutinesResumingEveryFrame(benchmark::State& state) {
    const int n = int(state.range(0));
    runFrames(state, n, [n](World& w) {
        auto& host = w.createObject("Host").addComponent<Waiter>();
        for (int i = 0; i < n; ++i) host.startRoutine(host.everyFrame());
    });
}
BENCHMARK(BM_RoutinesResumingEveryFrame)->Arg(1000);

void BM_RoutinesWaitingOnTime(benchmark::State& state) {
    const int n = int(state.range(0));
    runFrames(state, n, [n](World& w) {
        auto& host = w.createObject("Host").addComponent<Waiter>();
        for (int i = 0; i < n; ++i) host.startRoutine(host.longWait());
    });
}
BENCHMARK(BM_RoutinesWaitingOnTime)->Arg(1000);

void BM_EmptyFrame(benchmark::State& state) {
    runFrames(state, 1, [](World&) {});
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
