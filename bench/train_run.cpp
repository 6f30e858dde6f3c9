// A frame of a run: the shipped train and HUD on a long flat track, on four spring wheels and two probes,
// tapped four times a second, with 30 item bodies riding on its three wagons, the level controller, the
// pool's manager and the core managers around it (target <= 0.3 ms per frame, physics included). Frames are
// 1/60 s with physics at 50 Hz; 120 warm-up frames first. The items ride as kinematic bodies: the piling's
// own rules come with it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/EngineSetup.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Headless.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "merge/Item.h"
#include "merge/ItemsManager.h"
#include "tests/train/ShippedRun.h"
#include "train/LevelController.h"
#include "train/SlopeEndTrigger.h"
#include "train/TrainMovement.h"
#include "train/UI_TrainController.h"

namespace {

using namespace game;

constexpr float kStationX = 40;  // where the shipped train file places the train

struct RunScene {
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    std::unique_ptr<eng::Headless> headless;
    eng::ScriptedInput* input = nullptr;
    TrainMovement* train = nullptr;

    RunScene() {
        eng::StaticState::resetAll();
        headless = std::make_unique<eng::Headless>();
        headless->engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        auto scripted = std::make_unique<eng::ScriptedInput>();
        input = scripted.get();
        eng::installStandardSystems(headless->engine(), std::move(scripted));
        headless->addScene("Ascentia", [this](eng::World& w) { build(w); });
        headless->start(0);
        headless->frames(1);
        train = headless->world().findObjectOfType<TrainMovement>();
        ItemsManager* items = ItemsManager::Instance();
        // Enough fuel that the run lasts the whole measurement.
        const Category categories[] = {Category::Fuel, Category::Power, Category::Earnings};
        for (int i = 0; i < 3; ++i) {
            Item& item = headless->world().createObject("PoolItem").addComponent<Item>();
            item.category = categories[i];
            item.value = i == 0 ? 1e6f : 10;
            items->AddItem(item);
        }
        UI_TrainController::OnClick();
    }
    ~RunScene() {
        headless.reset();
        eng::StaticState::resetAll();
    }

    void build(eng::World& w) {
        // The shipped HUD and train, as the game loads them; an endless flat track under the train instead of
        // the shipped slopes, so the run lasts the whole measurement.
        const std::vector<eng::SceneObject*> roots =
            eng::SceneLoader(testing::shippedRunContent()).build(w, testing::kShippedRunFiles);
        eng::SceneObject& managers = w.createObject("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<ConsumableManager>();
        managers.addComponent<ItemsManager>();
        managers.addComponent<UI_TrainController>();
        LevelController& levels = managers.addComponent<LevelController>();
        eng::SceneObject& slope = w.createObject("Slope0");
        eng::SceneObject& end = w.createObject("EndTrigger", &slope.transform());
        end.transform().setPosition({kStationX, 0, 1e5f});
        end.addComponent<eng::BoxCollider>(eng::Vec3{8, 6, 2}).setTrigger(true);
        end.addComponent<SlopeEndTrigger>();
        eng::SceneObject& out = w.createObject("FallOut", &slope.transform());
        out.transform().setPosition({kStationX, -30, 5e4f});
        out.addComponent<eng::BoxCollider>(eng::Vec3{10, 4, 1e5f}).setTrigger(true);
        out.addComponent<SlopeEndTrigger>().killZTrigger = true;
        levels.levelSetups.push_back({&slope, {}});
        managers.addComponent<DataManager>();

        eng::SceneObject& ground = w.createObject("Track");
        ground.setLayer(eng::Layers::nameToLayer("Track"));
        ground.transform().setPosition({kStationX, -0.5f, 5e4f});
        ground.addComponent<eng::BoxCollider>(eng::Vec3{3, 1, 1e5f});

        // Three wagons' worth of load: 30 items in columns of up to four on the decks.
        eng::Transform& root = roots[1]->transform();
        for (int i = 0; i < 30; ++i) {
            eng::SceneObject& item = w.createObject("Piled", &root);
            item.transform().setLocalPosition({-0.3f + 0.3f * float(i % 3), 0.55f + 0.5f * float((i / 3) % 4),
                                               -1.2f + 0.8f * float(i / 12)});
            eng::Rigidbody& body = item.addComponent<eng::Rigidbody>();
            body.setKinematic(true);
            item.addComponent<eng::BoxCollider>(eng::Vec3{0.45f, 0.45f, 0.45f});
        }
    }

    void frame(int i) {
        if (i % 15 == 0) {
            input->pointerPress({540, 960});
            input->pointerRelease();
        }
        headless->frames(1);
    }
};

void BM_RunFrameWith30PiledItems(benchmark::State& state) {
    RunScene scene;
    int i = 0;
    for (; i < 120; ++i) scene.frame(i);
    for (auto _ : state) scene.frame(i++);
    if (!scene.train->enableMovemet) state.SkipWithError("the run ended during the measurement");
    state.counters["distance_m"] = scene.train->travelDistance;
}
BENCHMARK(BM_RunFrameWith30PiledItems)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
