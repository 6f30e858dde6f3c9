// RoutineScheduler: owns every running routine and scheduled call and resumes them in the engine's routine
// phases. Game code reaches it through Component::startRoutine / invokeAfter; it is public for systems and
// tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first suspension. host may be null for an engine-level routine; the caller
    // checks the host's activity (Component::startRoutine refuses inactive hosts).
    RoutineHandle start(Component* host, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component* host);
    bool running(RoutineHandle handle) const;
    int runningCount() const { return liveTasks_; }
    int runningCount(const Component* host) const;

    // A call after gameSeconds of game time; dies with the host (a null host: never dies).
    void invokeAfter(Component* host, float gameSeconds, std::function<void()> fn);
    void cancelInvokes(const Component* host);
    int pendingInvokes() const;

    // Engine phases.
    void resumeFramePhase();       // next-frame, time, until and async-op waits, then due scheduled calls
    void resumeEndOfFramePhase();  // end-of-frame waits
    void stopEverything();         // engine shutdown

private:
    friend struct detail::RoutineTask;
    friend void detail::suspendNextFrame(detail::RoutineCoro);
    friend void detail::suspendEndOfFrame(detail::RoutineCoro);
    friend void detail::suspendGameSeconds(detail::RoutineCoro, float);
    friend void detail::suspendRealSeconds(detail::RoutineCoro, float);
    friend void detail::suspendUntil(detail::RoutineCoro, bool (*)(void*), void*);
    friend void detail::suspendForOp(detail::RoutineCoro, const AsyncOp*);
    friend class RoutineHandle;

    struct Waiter {
        uint32_t index;
        uint32_t generation;
    };
    struct Invoke {
        Ref<Component> host;
        bool hosted;
        double due;
        int64_t minFrame;
        std::function<void()> fn;
    };

    detail::RoutineTask* task(RoutineHandle h) const;
    void resume(detail::RoutineTask& t);
    void finish(detail::RoutineTask& t);
    void cancel(detail::RoutineTask& t);
    void destroyChain(detail::RoutineTask& t);
    bool ready(const detail::RoutineTask& t) const;
    uint32_t allocate();
    void release(detail::RoutineTask& t);
    friend bool detail::liveScheduler(const RoutineScheduler*, uint64_t);

    const Time& time_;
    std::deque<detail::RoutineTask*> tasks_;  // index -> task; tasks are pooled, never freed while running
    std::vector<uint32_t> freeTasks_;
    std::vector<Waiter> frameWaiters_;
    std::vector<Waiter> processing_;
    std::vector<Waiter> endOfFrameWaiters_;
    std::vector<Waiter> processingEnd_;
    std::vector<Invoke> invokes_;
    std::vector<Invoke> dueInvokes_;
    int liveTasks_ = 0;
    uint64_t epoch_ = 0;
    uint64_t nextSeq_ = 0;
};

}  // namespace eng
