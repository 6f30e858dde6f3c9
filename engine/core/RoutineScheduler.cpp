/*
 * Runs coroutine routines and delayed calls from two engine phases. start() puts a routine in a
 * pooled task slot and runs it at once; at a suspension point one of the suspend functions records
 * in the task what it waits for and queues the slot's index and generation, and a later phase
 * resumes it once that condition holds. Nested coroutines share one task, whose leaf is the
 * coroutine to resume. Ending or cancelling a routine bumps the slot's generation, so queue
 * entries and handles left over from it no longer match and are skipped.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/AsyncOp.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace eng {

namespace detail {

// None marks a slot that is free or executing. ready() answers false for it and for EndOfFrame,
// which has a queue of its own.
enum class WakeKind : uint8_t { None, NextFrame, GameTime, RealTime, Until, Op, EndOfFrame };

// One pooled slot. due, check, checkArg and op have meaning only for the kind that sets them;
// release() leaves their old values in place.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    RoutineCoro top;
    RoutineCoro leaf;  // the innermost coroutine of the chain, the one to resume
    Component* host = nullptr;
    uint32_t index = 0;
    uint32_t generation = 1;
    WakeKind kind = WakeKind::None;
    double due = 0;
    int64_t minFrame = 0;
    bool (*check)(void*) = nullptr;
    void* checkArg = nullptr;
    const AsyncOp* op = nullptr;
    bool live = false;
    bool running = false;
    bool cancelled = false;
};

namespace {
// Time comparisons forgive float noise far below a frame, so a 0.1 s wait at 0.02 s frames takes 5 frames.
constexpr double kTimeSlack = 1e-6;

// A handle may outlive its scheduler, and a new scheduler can land at the same address, so the
// pointer alone does not identify one; the epoch tells them apart.
struct LiveScheduler {
    const RoutineScheduler* scheduler;
    uint64_t epoch;
};
std::vector<LiveScheduler>& liveSchedulers() {
    // Allocated once and never deleted, so handles can still be checked while other statics are
    // being destroyed.
    static auto* v = new std::vector<LiveScheduler>();
    return *v;
}
uint64_t g_nextEpoch = 0;

RoutineTask& taskOf(RoutineCoro h) {
    return *h.promise().task;
}
}  // namespace

bool liveScheduler(const RoutineScheduler* s, uint64_t epoch) {
    for (const auto& l : liveSchedulers())
        if (l.scheduler == s && l.epoch == epoch) return true;
    return false;
}

bool asyncOpDone(const AsyncOp* op) {
    return op == nullptr || op->isDone();
}

// The child inherits the parent's task, so the suspend functions work at any nesting depth. The
// returned handle is what runs next.
std::coroutine_handle<> enterChild(RoutineCoro parent, RoutineCoro child) {
    RoutinePromise& p = child.promise();
    p.task = parent.promise().task;
    p.parent = parent;
    p.task->leaf = child;
    return child;
}

// Control goes back to the awaiting parent. The outermost coroutine has none, so the no-op handle
// returns control to RoutineScheduler::resume(), which then sees top.done().
std::coroutine_handle<> leaveChild(RoutineCoro child) {
    RoutinePromise& p = child.promise();
    if (p.parent) {
        p.task->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

}  // namespace detail

using detail::RoutineTask;
using detail::WakeKind;

// ---- Routine ----------------------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::ChildAwaiter::await_resume() {
    if (!child) return;
    // The error lives in the child's frame, so it is copied out before destroy() and rethrown
    // inside the parent.
    std::exception_ptr error = child.promise().error;
    child.destroy();
    child = {};
    if (error) std::rethrow_exception(error);
}

bool RoutineHandle::running() const {
    // The registry lookup comes first because scheduler_ may point to a destroyed scheduler and
    // must not be dereferenced until it is found there.
    return scheduler_ && detail::liveScheduler(scheduler_, epoch_) && scheduler_->running(*this);
}

// ---- suspension points ------------------------------------------------------------------------------------

namespace detail {

void suspendNextFrame(RoutineCoro h) {
    RoutineTask& t = taskOf(h);
    RoutineScheduler& s = *t.scheduler;
    t.leaf = h;
    t.kind = WakeKind::NextFrame;
    t.minFrame = s.time_.frameCount() + 1;
    s.frameWaiters_.push_back({t.index, t.generation});
}

// No minFrame is set: the next end-of-frame phase resumes the routine, even in the frame in which
// it suspended.
void suspendEndOfFrame(RoutineCoro h) {
    RoutineTask& t = taskOf(h);
    t.leaf = h;
    t.kind = WakeKind::EndOfFrame;
    t.scheduler->endOfFrameWaiters_.push_back({t.index, t.generation});
}

void suspendGameSeconds(RoutineCoro h, float seconds) {
    RoutineTask& t = taskOf(h);
    RoutineScheduler& s = *t.scheduler;
    t.leaf = h;
    t.kind = WakeKind::GameTime;
    // A wait of 0 seconds is due at once, but minFrame still holds it back: suspended in frame 10,
    // it resumes in frame 11 at the earliest.
    t.due = s.time_.timeExact() + double(seconds);
    t.minFrame = s.time_.frameCount() + 1;
    s.frameWaiters_.push_back({t.index, t.generation});
}

void suspendRealSeconds(RoutineCoro h, float seconds) {
    RoutineTask& t = taskOf(h);
    RoutineScheduler& s = *t.scheduler;
    t.leaf = h;
    t.kind = WakeKind::RealTime;
    t.due = s.time_.unscaledTimeExact() + double(seconds);
    t.minFrame = s.time_.frameCount() + 1;
    s.frameWaiters_.push_back({t.index, t.generation});
}

void suspendUntil(RoutineCoro h, bool (*check)(void*), void* arg) {
    RoutineTask& t = taskOf(h);
    RoutineScheduler& s = *t.scheduler;
    t.leaf = h;
    t.kind = WakeKind::Until;
    t.check = check;
    t.checkArg = arg;
    t.minFrame = s.time_.frameCount() + 1;
    s.frameWaiters_.push_back({t.index, t.generation});
}

void suspendForOp(RoutineCoro h, const AsyncOp* op) {
    RoutineTask& t = taskOf(h);
    RoutineScheduler& s = *t.scheduler;
    t.leaf = h;
    t.kind = WakeKind::Op;
    t.op = op;
    t.minFrame = s.time_.frameCount() + 1;
    s.frameWaiters_.push_back({t.index, t.generation});
}

}  // namespace detail

// ---- scheduler --------------------------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time), epoch_(++detail::g_nextEpoch) {
    detail::liveSchedulers().push_back({this, epoch_});
}

RoutineScheduler::~RoutineScheduler() {
    // The routines must go first, since destroying them still uses the task slots deleted below.
    stopEverything();
    auto& live = detail::liveSchedulers();
    std::erase_if(live, [this](const detail::LiveScheduler& l) { return l.scheduler == this; });
    for (RoutineTask* t : tasks_) delete t;
}

uint32_t RoutineScheduler::allocate() {
    if (!freeTasks_.empty()) {
        uint32_t i = freeTasks_.back();
        freeTasks_.pop_back();
        return i;
    }
    auto* t = new RoutineTask();
    t->scheduler = this;
    t->index = uint32_t(tasks_.size());
    tasks_.push_back(t);
    return t->index;
}

void RoutineScheduler::release(RoutineTask& t) {
    t.live = false;
    t.running = false;
    t.cancelled = false;
    t.host = nullptr;
    t.top = {};
    t.leaf = {};
    t.kind = WakeKind::None;
    // Outdates every handle and queue entry made for this use of the slot. On wrap-around 0 is
    // skipped, so a slot's generation is never 0.
    if (++t.generation == 0) t.generation = 1;
    freeTasks_.push_back(t.index);
    --liveTasks_;
}

RoutineTask* RoutineScheduler::task(RoutineHandle h) const {
    if (h.scheduler_ != this || h.epoch_ != epoch_ || h.index_ >= tasks_.size()) return nullptr;
    RoutineTask* t = tasks_[h.index_];
    return t->live && t->generation == h.generation_ ? t : nullptr;
}

RoutineHandle RoutineScheduler::start(Component* host, Routine routine) {
    detail::RoutineCoro h = routine.release();
    if (!h) return {};
    uint32_t i = allocate();
    RoutineTask& t = *tasks_[i];
    t.top = h;
    t.leaf = h;
    t.host = host;
    t.live = true;
    ++liveTasks_;
    h.promise().task = &t;
    // Built before resume(), because a routine that never suspends finishes there and frees its
    // slot. The handle then holds generation 1, say, while the slot has moved on to 2, and
    // running() answers false.
    RoutineHandle handle(this, epoch_, t.index, t.generation);
    resume(t);
    return handle;
}

// Runs the leaf until the whole chain suspends or ends. A suspend function has by then set kind
// again and queued the task. If the routine was cancelled meanwhile, it is destroyed here, and its
// fresh queue entry is dropped later by the generation check.
void RoutineScheduler::resume(RoutineTask& t) {
    t.running = true;
    t.kind = WakeKind::None;
    t.leaf.resume();
    t.running = false;
    if (t.top.done()) {
        finish(t);
    } else if (t.cancelled) {
        destroyChain(t);
        release(t);
    }
}

void RoutineScheduler::finish(RoutineTask& t) {
    // The error and the host's name are copied first: destroy() frees the promise, and release()
    // clears host.
    std::exception_ptr error = t.top.promise().error;
    std::string where = t.host ? t.host->name() : std::string("engine");
    t.top.destroy();
    release(t);
    if (error) {
        // A failing routine ends alone; the frame and the other routines go on.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::error("Routine on '" + where + "' ended by an exception: " + e.what());
        } catch (...) {
            Log::error("Routine on '" + where + "' ended by an exception");
        }
    }
}

void RoutineScheduler::destroyChain(RoutineTask& t) {
    // Innermost first; a parent suspended in a nested co_await holds no owning reference to its child.
    detail::RoutineCoro c = t.leaf;
    while (c) {
        // The parent link is stored in the frame about to be destroyed, so it is read first.
        detail::RoutineCoro parent = c.promise().parent;
        c.destroy();
        c = parent;
    }
    t.top = {};
    t.leaf = {};
}

void RoutineScheduler::cancel(RoutineTask& t) {
    if (!t.live) return;
    // A coroutine that stops itself, directly or through stopAll(), is still executing and cannot
    // be destroyed yet. The flag makes running() false at once, and resume() does the teardown.
    if (t.running) {
        t.cancelled = true;  // applied when it next suspends
        return;
    }
    destroyChain(t);
    release(t);
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (RoutineTask* t = task(handle)) cancel(*t);
}

void RoutineScheduler::stopAll(const Component* host) {
    if (liveTasks_ == 0 || !host) return;
    for (RoutineTask* t : tasks_)
        if (t->live && t->host == host) cancel(*t);
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    RoutineTask* t = task(handle);
    return t && !t->cancelled;
}

int RoutineScheduler::runningCount(const Component* host) const {
    int n = 0;
    for (const RoutineTask* t : tasks_) n += t->live && !t->cancelled && t->host == host;
    return n;
}

bool RoutineScheduler::ready(const RoutineTask& t) const {
    // Checked before the kind, so an Until predicate is not called in the frame that suspended it.
    if (time_.frameCount() < t.minFrame) return false;
    switch (t.kind) {
        case WakeKind::NextFrame:
            return true;
        case WakeKind::GameTime:
            return time_.timeExact() + detail::kTimeSlack >= t.due;
        case WakeKind::RealTime:
            return time_.unscaledTimeExact() + detail::kTimeSlack >= t.due;
        case WakeKind::Until:
            return t.check(t.checkArg);
        case WakeKind::Op:
            return detail::asyncOpDone(t.op);
        default:
            return false;
    }
}

void RoutineScheduler::resumeFramePhase() {
    processing_.clear();
    // Routines resumed below queue themselves in the now empty frameWaiters_, so this pass does
    // not visit them again and a routine that waits every frame cannot loop here forever.
    processing_.swap(frameWaiters_);
    // A routine that suspends again appends itself to frameWaiters_ at its turn, so the order is kept.
    for (size_t i = 0; i < processing_.size(); ++i) {
        Waiter w = processing_[i];
        RoutineTask* t = tasks_[w.index];
        // The slot may have been freed, or reused by another routine, since the entry was queued,
        // for instance by a routine resumed earlier in this pass.
        if (!t->live || t->generation != w.generation || t->cancelled) continue;
        if (!ready(*t)) {
            frameWaiters_.push_back(w);
            continue;
        }
        resume(*t);
    }
    processing_.clear();

    if (invokes_.empty()) return;
    const double now = time_.timeExact();
    const int64_t frame = time_.frameCount();
    dueInvokes_.clear();
    size_t keep = 0;
    // Splits the calls in one pass: due ones move out, the rest slide down over the gaps, and
    // those whose host is gone are dropped. With four entries of which the first and third are
    // due, the second and fourth end up at 0 and 1, and keep is 2. Due calls run in the order they
    // were scheduled, not by due time.
    for (size_t i = 0; i < invokes_.size(); ++i) {
        Invoke& inv = invokes_[i];
        if (inv.hosted && !inv.host) continue;
        if (frame >= inv.minFrame && now + detail::kTimeSlack >= inv.due) {
            dueInvokes_.push_back(std::move(inv));
            continue;
        }
        if (keep != i) invokes_[keep] = std::move(inv);
        ++keep;
    }
    invokes_.resize(keep);
    // The calls run from a separate list, so a function that calls invokeAfter() can grow invokes_
    // without disturbing this loop.
    for (auto& inv : dueInvokes_) {
        if (inv.hosted && !inv.host) continue;  // an earlier call destroyed it
        inv.fn();
    }
    dueInvokes_.clear();
}

void RoutineScheduler::resumeEndOfFramePhase() {
    processingEnd_.clear();
    processingEnd_.swap(endOfFrameWaiters_);
    for (size_t i = 0; i < processingEnd_.size(); ++i) {
        Waiter w = processingEnd_[i];
        RoutineTask* t = tasks_[w.index];
        // ready() is not consulted here, so the kind is checked directly.
        if (!t->live || t->generation != w.generation || t->cancelled || t->kind != WakeKind::EndOfFrame)
            continue;
        resume(*t);
    }
    processingEnd_.clear();
}

void RoutineScheduler::invokeAfter(Component* host, float gameSeconds, std::function<void()> fn) {
    if (!fn) return;
    invokes_.push_back({Ref<Component>(host), host != nullptr, time_.timeExact() + double(gameSeconds),
                        time_.frameCount() + 1, std::move(fn)});
}

void RoutineScheduler::cancelInvokes(const Component* host) {
    if (invokes_.empty()) return;
    Ref<Component> r(const_cast<Component*>(host));
    std::erase_if(invokes_, [&](const Invoke& i) { return i.hosted && i.host == r; });
    // These may be in the middle of the loop in resumeFramePhase(), so entries are not erased,
    // which would invalidate its iterators; only the host reference is cleared.
    for (auto& i : dueInvokes_)
        if (i.hosted && i.host == r) i.host.reset();  // skipped when its turn comes
}

// Calls whose host has been destroyed stay in the list until the next frame phase and are left out
// of the count.
int RoutineScheduler::pendingInvokes() const {
    int n = 0;
    for (const auto& i : invokes_) n += !i.hosted || bool(i.host);
    return n;
}

void RoutineScheduler::stopEverything() {
    for (RoutineTask* t : tasks_)
        if (t->live) cancel(*t);
    invokes_.clear();
    frameWaiters_.clear();
    endOfFrameWaiters_.clear();
}

}  // namespace eng
