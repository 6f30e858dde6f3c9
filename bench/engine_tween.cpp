// Tween system cost: 500 looping OutBack moves (origin to (1, 2, 3) over 2 s), per tween update and per whole
// frame, plus the heap allocations of a steady frame (counted by the replaced global operator new).
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr int kTweens = 500;
constexpr float kFrame = 1.f / 60.f;

void startTweens(eng::Headless& app) {
    for (int i = 0; i < kTweens; ++i) {
        eng::Transform& t = app.world().createObject("mover").transform();
        eng::tw::move(t, {1, 2, 3}, 2).ease(eng::Ease::OutBack).loops(-1);
    }
    app.frames(3);  // started, start values captured
}

// Allocations over a second of steady frames after the warm-up.
double allocationsPerFrame(eng::Headless& app) {
    const long long before = g_allocations;
    app.frames(60);
    return double(g_allocations - before) / 60.0;
}

void BM_TweenUpdate(benchmark::State& state) {
    eng::Headless app;
    eng::Tweens& tweens = eng::Tweens::of(app.engine());
    startTweens(app);
    const double allocs = allocationsPerFrame(app);
    for (auto _ : state) tweens.update(kFrame, kFrame);
    state.counters["per_tween"] = benchmark::Counter(
        double(kTweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = allocs;
    state.counters["running"] = double(tweens.activeCount());
}
BENCHMARK(BM_TweenUpdate);

void BM_FrameWith500Tweens(benchmark::State& state) {
    eng::Headless app;
    startTweens(app);
    const double allocs = allocationsPerFrame(app);
    for (auto _ : state) app.engine().tick(kFrame);
    state.counters["allocs_per_frame"] = allocs;
}
BENCHMARK(BM_FrameWith500Tweens);

// Starting a tween on a warm pool: the cost paid by a game that fires many short tweens.
void BM_StartAndFinishTween(benchmark::State& state) {
    eng::Headless app;
    eng::Tweens& tweens = eng::Tweens::of(app.engine());
    eng::Transform& t = app.world().createObject("mover").transform();
    for (auto _ : state) {
        eng::tw::scale(t, 1.2f, 0).ease(eng::Ease::OutBack);
        tweens.update(kFrame, kFrame);
    }
}
BENCHMARK(BM_StartAndFinishTween);

// A five-key balancing curve, as the price and reward tables sample it.
void BM_CurveEvaluate(benchmark::State& state) {
    const eng::Curve curve{{{0, 0, 0, 0.5f},
                            {0.25f, 0.1f, 0.8f, 0.8f},
                            {0.5f, 0.3f, 1, 1},
                            {0.75f, 0.6f, 1.5f, 1.5f},
                            {1, 1, 2, 2}}};
    float t = 0, sum = 0;
    for (auto _ : state) {
        sum += curve.evaluate(t);
        t += 0.0137f;
        if (t > 1) t -= 1;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CurveEvaluate);

}  // namespace
