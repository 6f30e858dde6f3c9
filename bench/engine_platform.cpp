// Text forms run every frame for on-screen numbers; a save serialises the record and flushes the store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextFormat.h"

namespace {

void BM_DefaultTextFloat(benchmark::State& state) {
    float v = 1234.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::defaultText(v));
        // A quarter is exact in binary, so the values start 1234.5, 1234.75, 1235 and the number
        // of decimals varies between calls.
        v += 0.25f;
    }
}
BENCHMARK(BM_DefaultTextFloat);

void BM_FixedOneDecimal(benchmark::State& state) {
    double v = 12.34;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::fixed(v, 1));
        // 0.1 has no exact binary form, so the sum drifts slightly and the formatter gets values
        // that need rounding to one decimal.
        v += 0.1;
    }
}
BENCHMARK(BM_FixedOneDecimal);

void BM_Grouped0(benchmark::State& state) {
    double v = 1234567.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::grouped0(v));
        // Adding whole numbers keeps the fraction at exactly .5, so each call formats a value
        // halfway between two integers.
        v += 1.0;
    }
}
BENCHMARK(BM_Grouped0);

void BM_JsonFloat(benchmark::State& state) {
    float v = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::jsonFloat(v));
        v += 0.01f;
    }
}
BENCHMARK(BM_JsonFloat);

// One save of a 20 kB record: serialise, write the temp file, two fsyncs, rename.
void BM_PreferenceFlush(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "ascentia-bench-prefs";
    std::filesystem::create_directories(dir);
    eng::FilePreferenceStore store(dir / "prefs.json");
    const std::string record(20000, 'x');
    int n = 0;
    for (auto _ : state) {
        store.setString("Save_Data", record);
        // The record string stays the same, so the counter is what makes the stored content differ
        // from one flush to the next.
        store.setFloat("HighScore", static_cast<float>(++n));
        benchmark::DoNotOptimize(store.flush());
    }
    // Placed after the loop so that removing the directory is not timed.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
