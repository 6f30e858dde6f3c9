// GlThread: the thread that owns a window's GL context and makes every GL call for it. The gl:: entry points
// called on the window's thread are written down here (their arguments copied, the data they point at too)
// and made on this thread in the same order once the frame is handed over; a call that answers (a name, a
// status, pixels) hands over what is written so far and waits for its answer. So the window's thread runs the
// next frame while the driver draws this one, and a software driver's work stays off it. Depends on SDL2.
//
//   GlThread gl(window, context);     // the context must be current on no thread; throws GlThread::Error
//   gl.recordHere();                  // gl:: calls of this thread go to `gl` from now on
//   ... gl:: calls ...
//   gl.record([w](const std::byte*) { SDL_GL_SwapWindow(w); });
//   gl.submit();                      // waits only for the frame before
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

namespace eng {

class GlThread {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    GlThread(SDL_Window* window, SDL_GLContext context);
    // Makes what was written down, releases the context and ends the thread.
    ~GlThread();
    GlThread(const GlThread&) = delete;
    GlThread& operator=(const GlThread&) = delete;

    // From now on the calling thread's gl:: calls go to this thread (until another one is chosen or this
    // ends).
    void recordHere();
    // Where the calling thread's gl:: calls go; null on a GL thread itself and where none was chosen.
    static GlThread* recordingHere();

    // `call(extra)` runs on this thread in order with the gl:: calls; `extra` points at a copy of `bytes`
    // bytes of `data` (null without). The callable is copied as it is, so it holds values, not references.
    template <class F>
    void record(const F& call, const void* data = nullptr, size_t bytes = 0);
    // Hands over what was written down, after waiting for the thread to finish what it was given before.
    void submit();
    // Everything written down so far, then `fn`, on this thread; returns (or throws what `fn` threw) after.
    template <class F>
    void run(F&& fn);
    // Calls made on this thread so far (for tests).
    size_t commandsRun() const;
    // CPU time this thread has used, in milliseconds (the driver's work on it included); 0 where unknown.
    double cpuMs() const;

private:
    struct Header {
        void (*exec)(std::byte* entry);
        size_t size;  // of the whole entry, header included
    };
    static constexpr size_t kAlign = alignof(std::max_align_t);
    static constexpr size_t round(size_t n);
    static const size_t kBody;
    static constexpr size_t kHandOverAt = size_t(32) << 20;

    void loop();
    void waitIdle();

    SDL_Window* window_;
    SDL_GLContext context_;
    std::vector<std::byte> recording_;  // the window's thread writes here
    std::vector<std::byte> pending_;    // handed over; this thread makes it
    mutable std::mutex mutex_;
    std::condition_variable given_, done_;
    bool busy_ = false, stopping_ = false;
    size_t commandsRun_ = 0;
    std::thread thread_;
};

constexpr size_t GlThread::round(size_t n) {
    return (n + kAlign - 1) / kAlign * kAlign;
}
inline constexpr size_t GlThread::kBody = GlThread::round(sizeof(GlThread::Header));

template <class F>
void GlThread::record(const F& call, const void* data, size_t bytes) {
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "a recorded call holds plain values");
    static_assert(alignof(F) <= kAlign);
    const size_t callAt = kBody, dataAt = kBody + round(sizeof(F)), size = dataAt + round(bytes);
    const size_t at = recording_.size();
    recording_.resize(at + size);
    std::byte* entry = recording_.data() + at;
    new (entry) Header{[](std::byte* e) {
                           F* f = std::launder(reinterpret_cast<F*>(e + kBody));
                           (*f)(e + kBody + round(sizeof(F)));
                       },
                       size};
    new (entry + callAt) F(call);
    if (bytes) std::memcpy(entry + dataAt, data, bytes);
    // Drawn without a present (a test, a screenshot loop): hand over before the recording grows without end.
    if (recording_.size() > kHandOverAt) submit();
}

template <class F>
void GlThread::run(F&& fn) {
    std::exception_ptr error;
    auto* target = &fn;
    auto* caught = &error;
    record([target, caught](const std::byte*) {
        try {
            (*target)();
        } catch (...) {
            *caught = std::current_exception();
        }
    });
    submit();
    waitIdle();
    if (error) std::rethrow_exception(error);
}

}  // namespace eng
