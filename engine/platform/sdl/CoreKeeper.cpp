#include "engine/platform/sdl/CoreKeeper.h"

#include <mutex>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace eng {

namespace {

constexpr int kFewestCores = 4;

#if defined(__linux__)
// The cores the thread had before any window kept one, and how many windows keep it now: a test process
// opens windows one after another, each of which must see the same cores.
struct Kept {
    std::mutex mutex;
    int windows = 0;
    int core = -1, drawingCore = -1;
    cpu_set_t original;
};
Kept& kept() {
    static Kept k;
    return k;
}
bool setCores(const cpu_set_t& set) {
    return pthread_setaffinity_np(pthread_self(), sizeof set, &set) == 0;
}

bool keepToCore(int core) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    return setCores(one);
}
#endif

}  // namespace

bool CoreKeeper::isSoftwareRenderer(std::string_view r) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (r.find(name) != std::string_view::npos) return true;
    return false;
}

CoreKeeper::CoreKeeper() {
#if defined(__linux__)
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (k.windows == 0) {
        cpu_set_t now;
        if (pthread_getaffinity_np(pthread_self(), sizeof now, &now) != 0 || CPU_COUNT(&now) < kFewestCores)
            return;
        const int core = sched_getcpu();
        if (core < 0 || !CPU_ISSET(core, &now)) return;
        int next = -1;
        for (int step = 1; step < CPU_SETSIZE && next < 0; ++step)
            if (CPU_ISSET((core + step) % CPU_SETSIZE, &now)) next = (core + step) % CPU_SETSIZE;
        k.original = now;
        k.core = core;
        k.drawingCore = next;
    }
    cpu_set_t others = k.original;
    CPU_CLR(k.core, &others);
    CPU_CLR(k.drawingCore, &others);
    if (!setCores(others)) return;
    ++k.windows;
    active_ = true;
#endif
}

void CoreKeeper::contextMade(std::string_view renderer) {
#if defined(__linux__)
    if (!active_) return;
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (isSoftwareRenderer(renderer)) {
        kept_ = keepToCore(k.core);
        if (kept_) return;
    }
    setCores(k.original);
#else
    (void)renderer;
#endif
}

void CoreKeeper::keepDrawingThread() {
#if defined(__linux__)
    if (!active_) return;
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (kept_) {
        drawingKept_ = keepToCore(k.drawingCore);
        if (drawingKept_) return;
    }
    // Made while the window's thread kept off two cores: every core back, as the window's thread has them.
    setCores(k.original);
#endif
}

CoreKeeper::~CoreKeeper() {
#if defined(__linux__)
    if (!active_) return;
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (--k.windows == 0) setCores(k.original);
#endif
}

}  // namespace eng
