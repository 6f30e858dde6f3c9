// The production world in the real game scene, headless: one whole game frame with the first 1, 2 or 3
// pyramids unlocked and every surface spot bought (about 40 workers walking and queueing with all three),
// the pool holding 30 items. Target: <= 0.3 ms a frame with all three, no allocation a frame once the chains
// run. The counters give the workers and the allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Automation.h"
#include "bench/HeadlessGame.h"
#include "app/GameApp.h"
#include "app/Scenes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Json.h"
#include "production/Area.h"
#include "production/Elevator.h"
#include "production/AreaManager.h"
#include "production/Facility.h"
#include "production/ProductionManager.h"
#include "production/WorkSpot.h"
#include "production/Worker.h"

namespace {

struct Game : bench::HeadlessGame {
    // The first `areas` pyramids bought, every spot of theirs unlocked; returns the workers that run.
    int openAreas(int areas) {
        game::ProductionManager& production = *game::ProductionManager::Instance();
        for (int i = 1; i < areas; ++i) production.areaManagers[size_t(i)]->FullUnlock();
        ask("frames 2");
        int workers = 0;
        for (int i = 0; i < areas; ++i)
            for (game::Facility* f : production.areaManagers[size_t(i)]->area->facilities) {
                while (f->Worker_Amount < int(f->workSpots.size())) f->UnlockWorker();
                for (const game::WorkSpot* spot : f->workSpots)
                    if (spot->worker && spot->parentFacility->facilityName != "Mafia houses") ++workers;
            }
        return workers;
    }
};

void BM_ProductionFrame(benchmark::State& state) {
    Game g;
    g.fillPool();
    const int workers = g.openAreas(int(state.range(0)));
    g.ask("seconds 60");  // every chain filled and running
    const long long before = g_allocations;
    long long frames = 0;
    for (auto _ : state) {
        g.game->frames(1);
        ++frames;
    }
    const long long allocations = g_allocations - before;
    state.counters["workers"] = workers;
    state.counters["poolItems"] = double(g.ask("state")["pool"].size());
    state.counters["allocsPerFrame"] = frames ? double(allocations) / double(frames) : 0;
}
BENCHMARK(BM_ProductionFrame)->DenseRange(1, 3)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Both floors fully staffed: the three pyramids and the underground bought out, the mafia clients riding the
// elevator (the tutorial's step recorded). Target: <= 0.3 ms a frame. Counts the rides taken while measuring.
void BM_ProductionFrameBothFloors(benchmark::State& state) {
    Game g;
    g.fillPool();
    g.ask("complete-step Removed");
    g.openAreas(4);
    int workers = 0;
    for (const game::AreaManager* m : game::ProductionManager::Instance()->areaManagers)
        if (m && m->isUnlocked)
            for (const game::Facility* f : m->area->facilities)
                for (const game::WorkSpot* spot : f->workSpots)
                    if (spot->worker && spot->is_Unlocked) ++workers;
    g.ask("seconds 120");  // the first mafia clients are underground by now
    const auto* elevator = g.game->engine().world().findObjectOfType<game::ElevatorManager>();
    int rides = 0;
    bool departing = elevator->isDeparting;
    for (auto _ : state) {
        g.game->frames(1);
        if (elevator->isDeparting && !departing) ++rides;
        departing = elevator->isDeparting;
    }
    state.counters["workers"] = workers;
    state.counters["rides"] = rides;
}
BENCHMARK(BM_ProductionFrameBothFloors)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
