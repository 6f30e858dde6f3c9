// Which cores the window's thread and its drawing thread run on around a GL context: kept to a core each only
// for a software renderer and only with cores to spare, and every core given back when the last window is
// gone.
#if ASCENTIA_HAS_SDL && defined(__linux__)
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <latch>
#include <thread>

#include "engine/platform/sdl/CoreKeeper.h"

namespace eng {
namespace {

cpu_set_t cores() {
    cpu_set_t s;
    pthread_getaffinity_np(pthread_self(), sizeof s, &s);
    return s;
}
bool same(const cpu_set_t& a, const cpu_set_t& b) {
    return CPU_EQUAL(&a, &b);
}

// Puts the thread's cores back whatever a case did.
struct CoresBack {
    cpu_set_t before = cores();
    ~CoresBack() { pthread_setaffinity_np(pthread_self(), sizeof before, &before); }
};

TEST(CoreKeeper, NamesTheSoftwareRenderers) {
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                 {"softpipe", true},
                 {"Mesa X11 swrast", true},
                 {"Software Rasterizer", true},
                 {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                 {"AMD Radeon RX 6600 (radeonsi)", false},
                 {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CoreKeeper::isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(CoreKeeper, ASoftwareRendererKeepsTheThreadOnItsCoreAndItsThreadsOffIt) {
    CoresBack back;
    if (CPU_COUNT(&back.before) < 4) GTEST_SKIP() << "fewer than four cores: nothing is kept";
    const cpu_set_t all = cores();
    {
        CoreKeeper keeper;
        const cpu_set_t during = cores();
        EXPECT_EQ(CPU_COUNT(&during), CPU_COUNT(&all) - 2) << "the context's threads leave two cores free";
        keeper.contextMade("llvmpipe (LLVM 15.0.6, 256 bits)");
        EXPECT_TRUE(keeper.keepsACore());
        const cpu_set_t kept = cores();
        ASSERT_EQ(CPU_COUNT(&kept), 1);
        int core = -1;
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &kept)) core = c;
        EXPECT_TRUE(CPU_ISSET(core, &all));
        EXPECT_FALSE(CPU_ISSET(core, &during)) << "the kept core is one the renderer's threads were kept off";

        cpu_set_t drawing;
        bool drawingKept = false;
        std::thread([&] {
            keeper.keepDrawingThread();
            drawingKept = keeper.drawingThreadKept();
            drawing = cores();
        }).join();
        EXPECT_TRUE(drawingKept);
        ASSERT_EQ(CPU_COUNT(&drawing), 1);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &drawing)) {
                EXPECT_NE(c, core) << "the drawing thread has a core of its own";
                EXPECT_TRUE(CPU_ISSET(c, &all));
                EXPECT_FALSE(CPU_ISSET(c, &during)) << "and the renderer's threads were kept off it too";
            }

        // A second window, made while the first keeps the core, sees the same cores as the first.
        CoreKeeper second;
        EXPECT_TRUE(same(cores(), during));
        second.contextMade("llvmpipe");
        EXPECT_TRUE(same(cores(), kept));
    }
    EXPECT_TRUE(same(cores(), all)) << "every core back with the last window";
}

TEST(CoreKeeper, AHardwareDriverGetsEveryCoreBackAtOnce) {
    CoresBack back;
    if (CPU_COUNT(&back.before) < 4) GTEST_SKIP() << "fewer than four cores: nothing is kept";
    CoreKeeper keeper;
    keeper.contextMade("AMD Radeon RX 6600 (radeonsi)");
    EXPECT_FALSE(keeper.keepsACore());
    EXPECT_TRUE(same(cores(), back.before));
    // A drawing thread made while the window's thread kept off two cores gets them back as well.
    cpu_set_t drawing;
    CoreKeeper second;
    std::latch made(1);
    std::thread drawingThread([&] {
        made.wait();
        second.keepDrawingThread();
        drawing = cores();
    });
    second.contextMade("AMD Radeon RX 6600 (radeonsi)");
    made.count_down();
    drawingThread.join();
    EXPECT_FALSE(second.drawingThreadKept());
    EXPECT_TRUE(same(drawing, back.before));
}

TEST(CoreKeeper, WithFewCoresNothingChanges) {
    CoresBack back;
    const int current = sched_getcpu();
    ASSERT_GE(current, 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    CPU_SET(current, &two);
    for (int c = 0; c < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++c)
        if (c != current && CPU_ISSET(c, &back.before)) CPU_SET(c, &two);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof two, &two), 0);
    {
        CoreKeeper keeper;
        EXPECT_TRUE(same(cores(), two));
        keeper.contextMade("llvmpipe");
        EXPECT_FALSE(keeper.keepsACore());
        EXPECT_TRUE(same(cores(), two));
    }
    EXPECT_TRUE(same(cores(), two));
}

}  // namespace
}  // namespace eng
#endif
