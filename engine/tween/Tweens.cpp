/*
 * Runs tweens in a pool of reusable slots. create leaves a slot Pending; step counts down the
 * delay, calls the kind's start, then its apply as time moves, and finish lands on the end value.
 * Death has two stages: markDead makes handles stale at once, while compact later empties the slot
 * and frees it, but not while update is walking the list. Kinds, setters and callbacks may kill
 * the tween being processed, so code that calls out compares the generation before using the slot
 * again.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSlot.h"

namespace eng {

namespace {

// Frame deltas are floats: 50 frames of 0.02f sum to just under 1 s. Anything this close counts as there, so
// a tween never runs one frame late because of rounding.
constexpr double kTimeEpsilon = 1e-5;
// Slot 70 sits in chunk 1 (70 >> 6) at entry 6 (70 & 63).
constexpr uint32_t kChunkBits = 6;
constexpr uint32_t kChunkSize = 1u << kChunkBits;

std::vector<Tweens*>& registry() {
    static std::vector<Tweens*> live;
    return live;
}
// Starts at 1, so a default-made handle, whose system_ is 0, finds no system.
uint32_t g_nextSerial = 1;

bool alive(const TweenSlot& t) {
    return t.state == TweenSlot::State::Pending || t.state == TweenSlot::State::Running;
}

float progress(const TweenSlot& t, float u) {
    if (t.ease == Ease::Custom && !t.curve.keys.empty()) return t.curve.evaluate(u);
    return applyEase(t.ease, u);
}

}  // namespace

struct Tweens::Impl {
    std::vector<std::unique_ptr<TweenSlot[]>> chunks;  // fixed-size chunks: slots never move
    uint32_t capacity = 0;
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> active;  // start order; dead entries stay until compact()
    size_t dead = 0;
    bool updating = false;

    TweenSlot& at(uint32_t i) { return chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }
    // Turns a handle's numbers back into a slot. The generation differs once the slot has died,
    // even if it now holds another tween, so an old handle gets null.
    TweenSlot* resolve(uint32_t slot, uint32_t generation) {
        if (slot >= capacity) return nullptr;
        TweenSlot& t = at(slot);
        return t.generation == generation && alive(t) ? &t : nullptr;
    }

    uint32_t allocate() {
        if (freeList.empty()) {
            chunks.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
            for (uint32_t i = kChunkSize; i-- > 0;) freeList.push_back(capacity + i);
            capacity += kChunkSize;
        }
        const uint32_t i = freeList.back();
        freeList.pop_back();
        return i;
    }

    // Call it on a living slot only, as each call adds to dead. The generation skips 0 on
    // wrap-around, the value a default handle carries.
    void markDead(TweenSlot& t) {
        t.state = TweenSlot::State::Dead;
        if (++t.generation == 0) t.generation = 1;
        ++dead;
    }

    void begin(TweenSlot& t) {
        t.state = TweenSlot::State::Running;
        t.elapsed = 0;
        t.kind->start(t);
    }

    // Lands on the end of the last loop (the start value after an even number of yoyo loops).
    void finish(TweenSlot& t) {
        const uint32_t gen = t.generation;
        // Endless and zero loops land as one forward loop. With 2 yoyo loops lastLoop is 1, which
        // is odd, so the tween ends back at progress 0.
        const int lastLoop = (t.loops > 0 ? t.loops : 1) - 1;
        const bool backward = t.loopType == LoopType::Yoyo && t.loops > 0 && (lastLoop & 1);
        t.kind->apply(t, progress(t, backward ? 0.f : 1.f));
        if (t.generation != gen) return;
        if (t.onUpdate) {
            t.onUpdate();
            if (t.generation != gen) return;
        }
        // Dead before onComplete runs, so inside it the tween's own handle is already inactive and
        // killing it does nothing.
        markDead(t);
        // The slot is only recycled by compact(), so the callback may kill, start or destroy freely.
        if (t.onComplete) t.onComplete();
    }

    // Completing a pending tween has to begin it first, since apply may use what start captures.
    // With its target gone a tween dies without apply or callbacks, even when complete is asked
    // for.
    void kill(TweenSlot& t, bool complete) {
        if (!alive(t)) return;
        if (!complete || (t.hasTarget && !t.target.alive())) {
            markDead(t);
            return;
        }
        const uint32_t gen = t.generation;
        if (t.state == TweenSlot::State::Pending) {
            begin(t);
            if (t.generation != gen) return;
        }
        finish(t);
    }

    void step(TweenSlot& t, double dt) {
        // Checked before dt, so a destroyed target drops its tween even while game time is frozen.
        if (t.hasTarget && !t.target.alive()) {
            markDead(t);
            return;
        }
        if (dt <= 0) return;  // frozen game time: not even a pending start
        const uint32_t gen = t.generation;
        if (t.state == TweenSlot::State::Pending) {
            t.delayLeft -= dt;
            if (t.delayLeft > kTimeEpsilon) return;
            begin(t);
            if (t.generation != gen) return;
            // begin has just zeroed elapsed, so the overshoot goes in after it. A delay of 0.05
            // with steps of 0.02 reaches -0.01 on the third and starts with 0.01 elapsed.
            t.elapsed = std::max(0.0, -t.delayLeft);
        } else {
            t.elapsed += dt;
        }

        const double d = t.duration;
        const int loops = t.loops == 0 ? 1 : t.loops;
        // Zero duration ends here, endless loops included, which also keeps the division below
        // from seeing 0. Three loops of 0.5 s finish once elapsed reaches 1.49999; loops of -1
        // never finish by time.
        if (d <= 0 || (loops > 0 && t.elapsed >= d * loops - kTimeEpsilon)) {
            finish(t);
            return;
        }
        // With d = 0.5 and elapsed = 0.8, cycles is 1.6: loop index 1, u = 0.6. A yoyo runs odd
        // loops backward, so it eases 0.4.
        const double cycles = t.elapsed / d;
        const double index = std::floor(cycles);
        const float u = float(cycles - index);
        const bool backward = t.loopType == LoopType::Yoyo && (int64_t(index) & 1);
        t.kind->apply(t, progress(t, backward ? 1.f - u : u));
        if (t.generation != gen) return;
        if (t.onUpdate) t.onUpdate();
    }

    // Drops the target and callbacks with whatever they captured, but leaves generation alone:
    // resetting it could let an old handle match the next tween here.
    void release(TweenSlot& t) {
        t.state = TweenSlot::State::Free;
        t.target.reset();
        t.object = nullptr;
        t.getter = nullptr;
        t.setter = nullptr;
        t.onUpdate = nullptr;
        t.onComplete = nullptr;
        t.curve.keys.clear();
        t.points.clear();
        t.lengths.clear();
    }

    // Closes the gaps in place, keeping start order. It waits while update runs, because moving
    // entries under each would make it skip tweens.
    void compact() {
        if (dead == 0 || updating) return;
        size_t w = 0;
        for (uint32_t i : active) {
            TweenSlot& t = at(i);
            if (t.state == TweenSlot::State::Dead) {
                release(t);
                freeList.push_back(i);
            } else {
                active[w++] = i;
            }
        }
        active.resize(w);
        dead = 0;
    }

    // Over the tweens alive now; tweens started by callbacks are left for the next pass.
    template <class F>
    void each(F&& f) {
        // Goes by index with the count fixed up front: a callback may append to active and
        // reallocate it, while the slots themselves stay put.
        const size_t n = active.size();
        for (size_t i = 0; i < n; ++i) {
            TweenSlot& t = at(active[i]);
            if (alive(t)) f(t);
        }
    }
};

Tweens::Tweens() : impl_(std::make_unique<Impl>()), serial_(g_nextSerial++) {
    registry().push_back(this);
}

Tweens::~Tweens() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Tweens* Tweens::find(uint32_t serial) {
    for (Tweens* s : registry())
        if (s->serial_ == serial) return s;
    return nullptr;
}

Tweens& Tweens::of(Engine& engine) {
    for (Tweens* s : registry())
        if (s->engine_ == &engine) return *s;
    return engine.addSystem<Tweens>();
}

Tweens& Tweens::current() {
    return of(Engine::current());
}

void Tweens::onAttach(Engine& engine) {
    engine_ = &engine;
}

void Tweens::afterUpdate() {
    if (!engine_) return;
    const Time& time = engine_->time();
    update(time.deltaTime(), time.unscaledDeltaTime());
}

void Tweens::update(float gameDelta, float realDelta) {
    Impl& m = *impl_;
    if (m.updating) return;
    struct Guard {  // a throwing callback must not leave the pool locked
        Impl& m;
        ~Guard() {
            m.updating = false;
            m.compact();
        }
    } guard{m};
    m.updating = true;
    m.each([&](TweenSlot& t) { m.step(t, t.realtime ? realDelta : gameDelta); });
}

void Tweens::onSceneUnload() {
    Impl& m = *impl_;
    m.each([&](TweenSlot& t) {
        if (t.hasTarget && !t.target.alive()) m.markDead(t);
    });
    m.compact();
}

void Tweens::onEngineShutdown() {
    Impl& m = *impl_;
    m.each([&](TweenSlot& t) { m.markDead(t); });
    m.compact();
}

void Tweens::killTweensOf(const Object& target, bool complete) {
    Impl& m = *impl_;
    // Read once up front: a completing tween's callback may destroy the target while the loop
    // still compares ids.
    const ObjectId id = target.id();
    m.each([&](TweenSlot& t) {
        if (t.hasTarget && t.target.id() == id) m.kill(t, complete);
    });
    m.compact();
}

void Tweens::killAll(bool complete) {
    Impl& m = *impl_;
    m.each([&](TweenSlot& t) { m.kill(t, complete); });
    m.compact();
}

bool Tweens::isTweening(const Object& target) const {
    const ObjectId id = target.id();
    bool found = false;
    impl_->each([&](TweenSlot& t) { found = found || (t.hasTarget && t.target.id() == id); });
    return found;
}

size_t Tweens::activeCount() const {
    size_t n = 0;
    impl_->each([&](TweenSlot& t) { n += !t.hasTarget || t.target.alive(); });
    return n;
}

// The kind fills in its values through the slot pointer handed back. kind is kept by address, so
// it must outlive the tween.
Tween Tweens::create(const TweenKind& kind, Object* target, void* object, float duration, TweenSlot*& slot) {
    Impl& m = *impl_;
    const uint32_t index = m.allocate();
    TweenSlot& t = m.at(index);
    t.state = TweenSlot::State::Pending;
    t.hasTarget = target != nullptr;
    t.realtime = false;
    t.loopType = LoopType::Restart;
    t.ease = Ease::Default;
    t.loops = 1;
    // NaN and infinity become 0, as negatives do, and a zero duration finishes on the step that
    // starts it.
    t.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
    t.delayLeft = 0;
    t.elapsed = 0;
    t.target = Ref<Object>(target);
    t.object = object;
    t.kind = &kind;
    t.count = 0;
    t.path = PathOptions{};
    m.active.push_back(index);
    slot = &t;

    TweenHandle h;
    h.system_ = serial_;
    h.slot_ = index;
    h.generation_ = t.generation;
    return Tween(h);
}

// ---- handles and options ----------------------------------------------------------------------------------

bool TweenHandle::active() const {
    Tweens* s = Tweens::find(system_);
    if (!s) return false;
    TweenSlot* t = s->impl_->resolve(slot_, generation_);
    return t && (!t->hasTarget || t->target.alive());
}

void TweenHandle::kill(bool complete) {
    Tweens* s = Tweens::find(system_);
    if (!s) return;
    Tweens::Impl& m = *s->impl_;
    if (TweenSlot* t = m.resolve(slot_, generation_)) {
        m.kill(*t, complete);
        m.compact();
    }
}

// With timing set, only a slot that has not started is returned; after that the result is null and
// the option call changes nothing.
TweenSlot* Tween::slot(bool timing) const {
    Tweens* s = Tweens::find(handle_.system_);
    if (!s) return nullptr;
    TweenSlot* t = s->impl_->resolve(handle_.slot_, handle_.generation_);
    if (t && timing && t->state != TweenSlot::State::Pending) return nullptr;
    return t;
}

Tween& Tween::delay(float seconds) {
    if (TweenSlot* t = slot(true)) t->delayLeft = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    return *this;
}

Tween& Tween::ease(Ease e) {
    if (TweenSlot* t = slot(true)) t->ease = e;
    return *this;
}

Tween& Tween::ease(const Curve& custom) {
    if (TweenSlot* t = slot(true)) {
        t->ease = Ease::Custom;
        t->curve.keys.assign(custom.keys.begin(), custom.keys.end());
    }
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (TweenSlot* t = slot(true)) {
        // Any negative count becomes -1, endless; 0 is kept, and step plays it as one loop.
        t->loops = count < 0 ? -1 : count;
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::realtime(bool on) {
    if (TweenSlot* t = slot(true)) t->realtime = on;
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    if (TweenSlot* t = slot(false)) t->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (TweenSlot* t = slot(false)) t->onComplete = std::move(fn);
    return *this;
}

void tw::killTweensOf(const Object& target, bool complete) {
    if (Engine* e = Engine::currentOrNull()) Tweens::of(*e).killTweensOf(target, complete);
}

}  // namespace eng
