// Tweens: time-based animation of transforms and properties, updated by the `Tweens` engine system in the
// tween phase of the frame (after routines, before late hooks; see engine/core/Engine.h).
//
// A tween is not hosted by a component: it keeps running while its target is inactive, and is killed silently
// (no onComplete) once its target object is destroyed. Start values are captured when the tween starts, i.e.
// on its first update after the delay. Game-time tweens advance by the scaled frame delta (frozen at time
// scale 0), real-time ones by the unscaled delta. A tween started before the tween phase of a frame gets that
// frame's delta; one started from a tween callback first moves in the next frame.
//
//   tw::scale(t, 1.f, 0.3f).ease(Ease::OutBack).realtime().onComplete([] { ... });
//   TweenHandle h = tw::move(t, {0, 2, 0}, 0.5f).delay(0.1f);   // keep the handle, never the Tween
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace eng {

class Engine;
class Object;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Material;
class Camera;
class Slider;
struct TweenKind;
struct TweenSlot;

enum class LoopType { Restart, Yoyo };

// Weak reference to a tween; stale handles (finished, killed, engine gone) are inert.
class TweenHandle {
public:
    TweenHandle() = default;
    bool active() const;               // running or waiting out its delay, and its target still exists
    void kill(bool complete = false);  // complete: jump to the end value and call onUpdate, onComplete
    explicit operator bool() const { return active(); }

private:
    friend class Tweens;
    friend class Tween;
    uint32_t system_ = 0;  // serial of the Tweens instance
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Options of a freshly made tween. Timing options (delay, ease, loops, realtime) are ignored once the tween
// has started; callbacks may be set while it is active.
class Tween {
public:
    Tween& delay(float seconds);
    Tween& ease(Ease ease);
    Tween& ease(const Curve& custom);                            // copied; evaluated over 0..1
    Tween& loops(int count, LoopType type = LoopType::Restart);  // -1 loops forever
    Tween& realtime(bool on = true);
    Tween& onUpdate(std::function<void()> fn);  // after every update that moved the target
    Tween& onComplete(std::function<void()> fn);

    TweenHandle handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }
    bool active() const { return handle_.active(); }
    void kill(bool complete = false) { handle_.kill(complete); }

private:
    friend class Tweens;
    explicit Tween(TweenHandle h) : handle_(h) {}
    TweenSlot* slot(bool timing) const;
    TweenHandle handle_;
};

struct PathOptions {
    bool local = false;         // points (and the look-ahead rotation) in the parent's space
    int resolution = 10;        // samples per segment for the arc-length table
    float lookAhead = 0;        // > 0: face the point this far ahead along the path (fraction of it)
    bool constantSpeed = true;  // arc-length parameterised; false spends equal time per segment
};

class Tweens final : public EngineSystem {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The engine's tween system, registered on first use.
    static Tweens& of(Engine& engine);
    static Tweens& current();  // of(Engine::current())

    // The tween phase; the engine calls it from afterUpdate with the frame's deltas.
    void update(float gameDelta, float realDelta);

    void killTweensOf(const Object& target, bool complete = false);
    void killAll(bool complete = false);
    bool isTweening(const Object& target) const;
    size_t activeCount() const;

    // For the kinds (engine/tween/*.cpp): a pending tween of kind on target (null: none); object is the
    // target as the kind's own type. Fill the kind's values through slot before the first update.
    Tween create(const TweenKind& kind, Object* target, void* object, float duration, TweenSlot*& slot);

    void onAttach(Engine& engine) override;
    void afterUpdate() override;
    void onSceneUnload() override;
    void onEngineShutdown() override;

private:
    struct Impl;
    friend class TweenHandle;
    friend class Tween;
    static Tweens* find(uint32_t serial);

    std::unique_ptr<Impl> impl_;
    Engine* engine_ = nullptr;
    uint32_t serial_;
};

// The kinds. The first argument is the target whose destruction kills the tween.
namespace tw {
Tween move(Transform& t, Vec3 world, float duration);
Tween localMove(Transform& t, Vec3 local, float duration);
Tween moveY(Transform& t, float worldY, float duration);
Tween localMoveY(Transform& t, float localY, float duration);
Tween scale(Transform& t, float uniform, float duration);  // local scale
Tween scale(Transform& t, Vec3 local, float duration);
Tween rotate(Transform& t, Vec3 worldEuler, float duration);  // shortest way round
Tween localRotate(Transform& t, Vec3 localEuler, float duration);
// Shakes the local scale by up to punch and settles back on the start scale. vibrato: oscillations over the
// duration; elasticity 0..1: how far the back-swings go below the start.
Tween punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// From the current position through points on a Catmull-Rom spline (a first point equal to the current
// position is not repeated).
Tween catmullRomPath(Transform& t, std::vector<Vec3> points, float duration, PathOptions options = {});
// Length of the spline through points as the path tween samples it; duration = length / speed.
float catmullRomLength(const std::vector<Vec3>& points, int resolution = 10);

// A float read once at start from get, written each update through set. owner (optional) is the target.
Tween to(std::function<float()> get, std::function<void(float)> set, float target, float duration,
         Object* owner = nullptr);

// Typed float tweens; the component (or material) is the target, so a camera's Transform and its Camera
// are killed separately.
Tween orthoSize(Camera& camera, float size, float duration);
Tween fieldOfView(Camera& camera, float degrees, float duration);
Tween fade(Material& material, float alpha, float duration);  // main colour alpha
Tween anchorPos(RectTransform& rt, Vec2 anchored, float duration);
Tween anchorPosY(RectTransform& rt, float y, float duration);
Tween fade(CanvasGroup& group, float alpha, float duration);
Tween fade(Graphic& graphic, float alpha, float duration);  // Image and Text: the colour's alpha
Tween value(Slider& slider, float v, float duration);       // through setValue, so listeners hear each step

void killTweensOf(const Object& target, bool complete = false);
}  // namespace tw

}  // namespace eng
