// Routine: a timed sequence written as a C++20 coroutine and hosted by a component.
//
//   Routine Countdown::run() { label = "3"; co_await waitSeconds(0.8f); label = "2"; ... }
//   startRoutine(run());            // runs synchronously up to the first co_await
//
// A routine ends when it returns, when stopped, or when its host is destroyed or its object becomes inactive
// in hierarchy; disabling only the component does not end it. Ended routines are destroyed at once (their
// locals' destructors run); one that ends itself from inside (switching its own object off) is destroyed when
// it next suspends. co_await of another Routine runs it to completion as part of this one. GCC 12 hygiene:
// member or free coroutine functions taking parameters by value, never capturing coroutine lambdas; co_await
// only as a full statement.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

class AsyncOp;
class Component;
class RoutineScheduler;

namespace detail {
struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;
struct RoutineTask;
// Registers the suspended routine with its scheduler; `check` is polled once per frame for Until waits.
void suspendNextFrame(RoutineCoro h);
void suspendEndOfFrame(RoutineCoro h);
void suspendGameSeconds(RoutineCoro h, float seconds);
void suspendRealSeconds(RoutineCoro h, float seconds);
void suspendUntil(RoutineCoro h, bool (*check)(void*), void* arg);
void suspendForOp(RoutineCoro h, const AsyncOp* op);
bool asyncOpDone(const AsyncOp* op);
bool liveScheduler(const RoutineScheduler* s, uint64_t epoch);
std::coroutine_handle<> enterChild(RoutineCoro parent, RoutineCoro child);
std::coroutine_handle<> leaveChild(RoutineCoro child);
}  // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return bool(h_); }

    struct ChildAwaiter {
        detail::RoutineCoro child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(detail::RoutineCoro parent) noexcept {
            return detail::enterChild(parent, child);
        }
        void await_resume();  // rethrows the child's exception, frees its frame
    };
    // co_await nested(); the parent continues once nested() has returned.
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{std::exchange(h_, {})}; }

private:
    friend struct detail::RoutinePromise;
    friend class RoutineScheduler;
    explicit Routine(detail::RoutineCoro h) : h_(h) {}
    detail::RoutineCoro release() { return std::exchange(h_, {}); }
    detail::RoutineCoro h_;
};

namespace detail {
struct RoutinePromise {
    RoutineTask* task = nullptr;
    RoutineCoro parent;  // set while running as a nested child
    std::exception_ptr error;

    Routine get_return_object() { return Routine(RoutineCoro::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineCoro h) noexcept { return leaveChild(h); }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};
}  // namespace detail

// Handle to a started routine; running() is false once it ended for any reason.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* s, uint64_t epoch, uint32_t index, uint32_t generation)
        : scheduler_(s), epoch_(epoch), index_(index), generation_(generation) {}
    RoutineScheduler* scheduler_ = nullptr;
    uint64_t epoch_ = 0;  // tells a handle of an earlier engine from one of this engine
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// ---- awaitables -------------------------------------------------------------------------------------------

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::suspendNextFrame(h); }
    void await_resume() const noexcept {}
};
// After every late hook of this frame (of the next frame when awaited from the end-of-frame phase itself).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::suspendEndOfFrame(h); }
    void await_resume() const noexcept {}
};
// Game time: stands still at time scale 0. Resumes in the routine phase of the first later frame whose game
// time reached start + seconds, so waits are quantised to frames.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::suspendGameSeconds(h, seconds); }
    void await_resume() const noexcept {}
};
// Unscaled time: runs while the game is paused.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::suspendRealSeconds(h, seconds); }
    void await_resume() const noexcept {}
};
// Checked at once (no suspension when already true), then once per frame in the routine phase.
template <class F>
struct WaitUntil {
    F pred;
    bool await_ready() { return bool(pred()); }
    void await_suspend(detail::RoutineCoro h) { detail::suspendUntil(h, &WaitUntil::check, this); }
    void await_resume() const noexcept {}
    static bool check(void* self) { return bool(static_cast<WaitUntil*>(self)->pred()); }
};
// Until op.isDone(); the op must outlive the wait.
struct WaitFor {
    const AsyncOp* op;
    bool await_ready() const { return detail::asyncOpDone(op); }
    void await_suspend(detail::RoutineCoro h) const { detail::suspendForOp(h, op); }
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() {
    return {};
}
inline EndOfFrame endOfFrame() {
    return {};
}
inline WaitSeconds waitSeconds(float seconds) {
    return {seconds};
}
inline WaitRealtime waitRealtime(float seconds) {
    return {seconds};
}
template <class F>
WaitUntil<std::decay_t<F>> waitUntil(F&& pred) {
    return {std::forward<F>(pred)};
}
inline WaitFor waitFor(const AsyncOp& op) {
    return {&op};
}

}  // namespace eng
