// The sound device's mix: what one callback buffer costs with every voice busy, on the dummy driver (no sound
// card needed). The callback must stay far below the buffer's own length (1024 frames: 23 ms at 44.1 kHz).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"

#if ASCENTIA_HAS_SDL
#include "engine/platform/sdl/SdlAudioBackend.h"

namespace {

void BM_MixBuffer(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto device = eng::SdlAudioBackend::open(std::string(ASCENTIA_CONTENT_DIR) + "/sounds", &why);
    if (!device) {
        state.SkipWithError(why.c_str());
        return;
    }
    device->pauseDevice(true);
    const int voices = int(state.range(0));
    for (int i = 0; i < voices; ++i) {
        eng::AudioPlayback p;
        p.source = eng::ObjectId(i + 1);
        p.clip = i == 0 ? "music" : "cleared";
        p.group = i == 0 ? "Music" : "SFX";
        p.pitch = 0.9f + 0.01f * float(i);
        p.loop = true;
        device->play(p);
    }
    const int frames = 1024;
    std::vector<float> out(size_t(frames * device->channels()));
    device->mixOnThisThread(out.data(), frames);  // takes the commands in
    const long long before = g_allocations;
    for (auto _ : state) {
        device->mixOnThisThread(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocations"] = double(g_allocations - before);
    state.counters["voices"] = device->activeVoices();
}
BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
