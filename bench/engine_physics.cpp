// Physics cost: one step of 200 awake boxes piled in a walled box (target <= 1 ms), a ray cast into that pile
// (target <= 5 us), and whole headless frames of a mixed workload: boxes, components with frame and physics
// hooks, and looping tweens, alone and together (targets: full mix <= 0.6 ms per frame, small mix <= 50 us).
// Frames are 1/60 s with physics at 50 Hz; each mixed case times 3,000 frames after 120 warm-up frames.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/EngineSetup.h"
#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace eng;

void staticBox(World& w, Vec3 center, Vec3 size) {
    SceneObject& o = w.createObject("Static");
    o.transform().setPosition(center);
    o.addComponent<BoxCollider>(size);
}

// Floor 8 x 6 with its top at y = 0, walls 2 high around it.
void walledBox(World& w) {
    staticBox(w, {0, -0.5f, 0}, {10, 1, 8});
    staticBox(w, {-4.5f, 1, 0}, {1, 2, 8});
    staticBox(w, {4.5f, 1, 0}, {1, 2, 8});
    staticBox(w, {0, 1, -3.5f}, {8, 2, 1});
    staticBox(w, {0, 1, 3.5f}, {8, 2, 1});
}

// Boxes of half-extent 0.45 over an 8 x 6 grid, layer upon layer, each column a little higher than the last.
std::vector<Rigidbody*> dropBoxes(World& w, int count, bool magnets = false) {
    std::vector<Rigidbody*> out;
    for (int i = 0; i < count; ++i) {
        int cell = i % 48, layer = i / 48;
        Vec3 at{-3.5f + float(cell % 8), 1.0f + float(layer) * 1.0f + 0.1f * float(cell % 5),
                -2.5f + float(cell / 8)};
        SceneObject& o = w.createObject("Box" + std::to_string(i));
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(Vec3{0.9f, 0.9f, 0.9f});
        out.push_back(&o.addComponent<Rigidbody>());
        if (magnets) {
            SceneObject& m = w.createObject("Magnet", &o.transform());
            m.transform().setLocalPosition({});
            m.addComponent<SphereCollider>(0.6f).setTrigger(true);
        }
    }
    return out;
}

// A trivial float update in the frame hook and in the physics hook.
class Ticker : public Component {
public:
    float value = 0;
    void onUpdate() override { value += 0.001f; }
    void onFixedUpdate() override { value *= 0.999f; }
};

void BM_PhysicsStep200(benchmark::State& state) {
    bool magnets = state.range(0) != 0;
    Headless h;
    Physics& physics = h.engine().addSystem<Physics>();
    walledBox(h.world());
    dropBoxes(h.world(), 200, magnets);
    for (int i = 0; i < 250; ++i) physics.step(0.02f);  // land and pile up
    long long before = g_allocations;
    for (auto _ : state) physics.step(0.02f);
    state.counters["allocs/step"] =
        benchmark::Counter(double(g_allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep200)->Arg(0)->Arg(1)->ArgName("magnets")->Unit(benchmark::kMicrosecond);

void BM_Raycast200(benchmark::State& state) {
    Headless h;
    Physics& physics = h.engine().addSystem<Physics>();
    walledBox(h.world());
    dropBoxes(h.world(), 200);
    for (int i = 0; i < 250; ++i) physics.step(0.02f);
    RaycastHit hit;
    int n = 0, hits = 0;
    for (auto _ : state) {
        // Straight down into the pile at a different spot each time, as a top-down pick would.
        float x = -3.5f + float(n % 7) * 1.1f, z = -2.5f + float((n / 7) % 5) * 1.2f;
        hits += physics.raycast({x, 20, z}, {0, -1, 0}, hit);
        ++n;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hit%"] = 100.0 * hits / std::max(1, n);
}
BENCHMARK(BM_Raycast200)->Unit(benchmark::kMicrosecond);

// One case of the mixed workload: boxes, ticking components and looping tweens, on the standard systems.
void BM_MixedFrame(benchmark::State& state) {
    int boxes = int(state.range(0)), components = int(state.range(1)), tweens = int(state.range(2));
    Headless h;
    installStandardSystems(h.engine(), std::make_unique<ScriptedInput>());
    World& w = h.world();
    if (boxes > 0) {
        walledBox(w);
        dropBoxes(w, boxes);
    }
    for (int i = 0; i < components; ++i) w.createObject("Ticker").addComponent<Ticker>();
    for (int i = 0; i < tweens; ++i) {
        Transform& t = w.createObject("Tweened").transform();
        tw::move(t, {1, 2, 3}, 2).ease(Ease::OutBack).loops(-1);
    }
    h.frames(120);
    long long before = g_allocations;
    for (auto _ : state) h.engine().tick(1.0f / 60);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(g_allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixedFrame)
    ->ArgNames({"boxes", "components", "tweens"})
    ->Args({200, 1000, 500})
    ->Args({200, 0, 0})
    ->Args({0, 1000, 0})
    ->Args({0, 0, 500})
    ->Args({30, 100, 20})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
