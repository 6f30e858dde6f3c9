// The drawing thread of a window: what the window's thread writes down is made there, in order, with copies
// of what it pointed at; calls that answer wait for their answer; handing a frame over does not wait for it
// to be drawn. Needs a display for the GL context; without one every case is skipped, saying why.
#include <gtest/gtest.h>

#if ASCENTIA_HAS_SDL
#include <SDL.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/sdl/Gl.h"
#include "engine/platform/sdl/GlThread.h"

namespace eng {
namespace {

class GlThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no display for the drawing thread: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("gl thread", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
        SDL_GL_MakeCurrent(window_, nullptr);
        gl = std::make_unique<GlThread>(window_, context_);
    }
    void TearDown() override {
        gl.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
    }

    std::unique_ptr<GlThread> gl;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

TEST_F(GlThreadTest, CallsAreMadeOnItsThreadInTheOrderTheyWereWrittenDown) {
    struct Seen {
        int order;
        std::thread::id thread;
    };
    std::vector<Seen> seen;
    std::vector<Seen>* out = &seen;
    for (int i = 0; i < 3; ++i)
        gl->record([out, i](const std::byte*) { out->push_back({i, std::this_thread::get_id()}); });
    // A call that answers comes after everything written down before it.
    int answered = -1;
    gl->run([&] { answered = int(seen.size()); });
    EXPECT_EQ(answered, 3);
    for (int i = 3; i < 6; ++i)
        gl->record([out, i](const std::byte*) { out->push_back({i, std::this_thread::get_id()}); });
    gl->submit();
    gl->run([] {});
    ASSERT_EQ(seen.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(seen[size_t(i)].order, i);
        EXPECT_EQ(seen[size_t(i)].thread, seen[0].thread);
    }
    EXPECT_NE(seen[0].thread, std::this_thread::get_id());
}

TEST_F(GlThreadTest, WrittenDownDataIsACopyTakenAtTheCall) {
    // Large enough that the recording grows (and moves) while it is written.
    std::vector<uint32_t> source(300000);
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint32_t(i * 2654435761u);
    const std::vector<uint32_t> original = source;
    std::vector<uint32_t> seen(source.size());
    uint32_t* into = seen.data();
    const size_t bytes = source.size() * sizeof(uint32_t);
    bool aligned = false;
    bool* alignedOut = &aligned;
    gl->record(
        [into, bytes, alignedOut](const std::byte* copy) {
            *alignedOut = reinterpret_cast<uintptr_t>(copy) % alignof(std::max_align_t) == 0;
            std::memcpy(into, copy, bytes);
        },
        source.data(), bytes);
    for (int i = 0; i < 50; ++i) gl->record([](const std::byte*) {}, source.data(), 1000);
    std::fill(source.begin(), source.end(), 0u);  // the caller reuses its buffer before the frame is drawn
    gl->run([] {});
    EXPECT_EQ(seen, original);
    EXPECT_TRUE(aligned);
}

TEST_F(GlThreadTest, FramesNeverHandedOverAreMadeBeforeTheirRecordingGrowsWithoutEnd) {
    const std::vector<std::byte> block(size_t(1) << 20);
    const size_t before = gl->commandsRun();
    for (int i = 0; i < 100; ++i) gl->record([](const std::byte*) {}, block.data(), block.size());
    // Nothing was handed over by hand, yet the thread gets to work.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (gl->commandsRun() == before && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(gl->commandsRun(), before);
    gl->run([] {});
    EXPECT_EQ(gl->commandsRun(), before + 100 + 1);
}

TEST_F(GlThreadTest, RunPassesOnWhatItThrewAndTheThreadGoesOn) {
    EXPECT_THROW(gl->run([] { throw std::runtime_error("no"); }), std::runtime_error);
    bool ran = false;
    gl->run([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(GlThreadTest, HandingAFrameOverDoesNotWaitForItToBeDrawn) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool sawRelease = false;
    bool* saw = &sawRelease;
    std::shared_future<void>* wait = &released;
    gl->record([saw, wait](const std::byte*) {
        *saw = wait->wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    });
    gl->submit();  // were it to wait for the frame, the frame would wait out its ten seconds first
    release.set_value();
    gl->run([] {});
    EXPECT_TRUE(sawRelease);
}

TEST_F(GlThreadTest, GlCallsOfTheChosenThreadGoThereAndAnswer) {
    gl->recordHere();
    EXPECT_EQ(GlThread::recordingHere(), gl.get());
    std::string error;
    ASSERT_TRUE(gl::load(&error)) << error;
    const size_t before = gl->commandsRun();
    gl::Viewport(3, 5, 17, 19);  // written down
    GLint viewport[4] = {};
    gl::GetIntegerv(GL_VIEWPORT, viewport);  // answers after it
    EXPECT_EQ(viewport[0], 3);
    EXPECT_EQ(viewport[1], 5);
    EXPECT_EQ(viewport[2], 17);
    EXPECT_EQ(viewport[3], 19);
    EXPECT_GE(gl->commandsRun(), before + 2);

    // Finishing waits for everything handed over before it, though it answers nothing.
    bool drawn = false;
    bool* out = &drawn;
    gl->record([out](const std::byte*) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        *out = true;
    });
    gl->submit();
    gl::Finish();
    EXPECT_TRUE(drawn);
    gl.reset();
    EXPECT_EQ(GlThread::recordingHere(), nullptr) << "no call may go to a thread that has ended";
}

}  // namespace
}  // namespace eng
#endif
