// Cost of writing and reading the saved record as a late game holds it: 40 items in the pool, 9 item types,
// a few missions and tutorial steps. Target: at most 50 us each.
#include <benchmark/benchmark.h>

#include "core/PlayerDataJson.h"

namespace {

// Every value is fixed or computed from the loop index, with no clock or random source, so both
// benchmarks work on the same record and their byte counts agree.
game::PlayerData fullRecord() {
    game::PlayerData d;
    d.playerXP = 1250;
    d.cleanMoney = 123456.78f;
    d.dirtyMoney = 9876.5f;
    d.diamond = 42;
    d.lastLogin = "2026-12-23 11:24:38";
    d.boostData = {2.5f, 41.3, 60};
    d.totalMoneyEarned = 98765.43f;
    d.prestigePoints = 12;
    d.currentLevel = 17;
    for (int i = 0; i < 40; ++i) {
        const int category = 1 + i % 3;
        // Since i % 3 equals category - 1, the third value takes only 1, 5 and 9: i = 1 gives
        // category 2 and 1 + 3 + 1 = 5.
        d.poolData.itemsInPoolInfos.push_back({1 + i % 5,
                                               category,
                                               1 + (category - 1) * 3 + i % 3,
                                               {0.37f * float(i), 0.25f, -1.1f * float(i % 7)}});
    }
    // Types run in threes per category: 1 to 3 give 1, 4 to 6 give 2, 7 to 9 give 3. The flag is
    // false for 3, 6 and 9.
    for (int type = 1; type <= 9; ++type)
        d.itemTypeData.push_back({1 + (type - 1) / 3, type, type % 3 != 0, 3 * type});
    for (int m = 0; m < 4; ++m)
        d.missionsInfo.missionsInfosToSaves.push_back({m + 1, 12.5f * float(m), m == 0});
    d.completedTutorials = {"Indroduction", "FirstTry", "EarningsXDistance", "BuyCoal", "Merge", "SecondTry"};
    return d;
}

void BM_WriteRecord(benchmark::State& state) {
    // Built before the loop, so only writing is timed.
    const game::PlayerData record = fullRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = game::PlayerDataJson::Write(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteRecord)->Unit(benchmark::kMicrosecond);

void BM_ReadRecord(benchmark::State& state) {
    // The input comes from the writer itself, so the reader parses exactly the format it is paired
    // with.
    const std::string text = game::PlayerDataJson::Write(fullRecord());
    for (auto _ : state) {
        std::optional<game::PlayerData> record = game::PlayerDataJson::Read(text);
        benchmark::DoNotOptimize(record);
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
