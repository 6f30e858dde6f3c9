// One frame of the merge pool: 40 items lying in the pile while the player drags one more over them, with
// the physics steps, trigger contacts, balloons and buy buttons the frame carries.
#include <benchmark/benchmark.h>

#include <cmath>

#include "tests/merge/PoolScene.h"

namespace {

using game::testing::PoolScene;

void BM_PoolFrameDraggingOverFortyItems(benchmark::State& state) {
    PoolScene scene;
    scene.start();
    const game::ItemType types[] = {game::ItemType::Coal, game::ItemType::Oil, game::ItemType::Electric};
    for (int i = 0; i < 40; ++i) {
        // Two layers on a grid; neighbours differ so nothing would merge.
        const int layer = i / 25, cell = i % 25;
        game::Item& item = scene.place(game::Category::Fuel, types[(cell + layer) % 3], 1 + (cell / 5) % 3,
                                       -2.4f + 1.2f * float(cell % 5), -2.4f + 1.2f * float(cell / 5));
        item.transform().setPosition(item.transform().position() + eng::Vec3{0.3f * layer, 1.0f * layer, 0});
    }
    scene.seconds(3);  // the pile settles
    game::Item& held = scene.placeCoal(1, 0, 0);
    held.transform().setPosition({0, 3, 0});
    scene.seconds(1);
    scene.pickUp(held);

    float angle = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        angle += 0.05f;
        scene.finger = scene.screenOf({2.0f * std::cos(angle), 0, 2.0f * std::sin(angle)});
        scene.input->touchMove(0, scene.finger);
        scene.frames(1);
        steps += scene.engine().physicsStepsLastFrame();
    }
    state.counters["items"] = double(scene.items().itemsInScene.size());
    state.counters["physicsStepsPerFrame"] = double(steps) / double(state.iterations());
    if (!held.isHoldingMe) state.SkipWithError("the dragged item was let go");
}
BENCHMARK(BM_PoolFrameDraggingOverFortyItems)->Unit(benchmark::kMicrosecond);

}  // namespace
