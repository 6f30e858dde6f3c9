/*
 * Runs recorded calls on a thread of their own, using two buffers that trade places. The recording
 * side fills recording_, submit() swaps it with pending_ under the mutex and sets busy_, and
 * loop() runs the entries and clears busy_ again. While busy_ is set, pending_ belongs to the GL
 * thread and is read without the lock.
 */
#include "engine/platform/sdl/GlThread.h"

#include <string>

#if defined(__linux__)
#include <pthread.h>
#include <time.h>
#endif

namespace eng {

namespace {
thread_local GlThread* tRecordingHere = nullptr;
}

GlThread::GlThread(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
    thread_ = std::thread([this] { loop(); });
#if defined(__linux__)
    pthread_setname_np(thread_.native_handle(), "ascentia-gl");
#endif
    std::string why;
    run([&] {
        if (SDL_GL_MakeCurrent(window_, context_) != 0) why = SDL_GetError();
    });
    if (!why.empty()) {
        // Nothing to release: the thread ends with the context current nowhere.
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // The join must come before the throw: destroying a std::thread that is still joinable
        // ends the program, and ~GlThread does not run for a constructor that throws.
        given_.notify_one();
        thread_.join();
        throw Error("cannot make the OpenGL context current on its drawing thread: " + why);
    }
}

GlThread::~GlThread() {
    run([this] { SDL_GL_MakeCurrent(window_, nullptr); });
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    given_.notify_one();
    thread_.join();
    if (tRecordingHere == this) tRecordingHere = nullptr;
}

void GlThread::recordHere() {
    tRecordingHere = this;
}

GlThread* GlThread::recordingHere() {
    return tRecordingHere;
}

void GlThread::submit() {
    if (recording_.empty()) return;
    std::unique_lock lock(mutex_);
    // The wait keeps at most one batch in flight; swapping earlier would pull pending_ away from
    // under loop().
    done_.wait(lock, [this] { return !busy_; });
    std::swap(recording_, pending_);
    busy_ = true;
    lock.unlock();
    given_.notify_one();
}

void GlThread::waitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
}

size_t GlThread::commandsRun() const {
    std::lock_guard lock(mutex_);
    return commandsRun_;
}

double GlThread::cpuMs() const {
#if defined(__linux__)
    clockid_t clock;
    timespec t{};
    if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &clock) == 0 &&
        clock_gettime(clock, &t) == 0)
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
#endif
    return 0;
}

void GlThread::loop() {
    for (;;) {
        std::unique_lock lock(mutex_);
        given_.wait(lock, [this] { return busy_ || stopping_; });
        // Testing busy_ rather than stopping_ means a batch already handed over is still run
        // before the thread ends.
        if (!busy_) {
            // SDL keeps per-thread data (its errors, the current context) that only its own threads free.
            SDL_TLSCleanup();
            return;
        }
        lock.unlock();
        size_t ran = 0;
        for (size_t at = 0; at < pending_.size(); ++ran) {
            std::byte* entry = pending_.data() + at;
            const Header* h = std::launder(reinterpret_cast<Header*>(entry));
            const size_t size = h->size;
            h->exec(entry);
            at += size;
        }
        // Emptied before busy_ drops, because the next submit() swaps this buffer in as the new
        // recording_; clearing keeps its capacity for reuse.
        pending_.clear();
        lock.lock();
        commandsRun_ += ran;
        busy_ = false;
        lock.unlock();
        done_.notify_all();
    }
}

}  // namespace eng
