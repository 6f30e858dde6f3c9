// TweenSlot: the storage of one tween inside the Tweens pool, and the small table of functions that makes a
// tween kind. Internal to engine/tween: the kinds' .cpp files fill slots, game code never sees them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace eng {

struct TweenKind {
    void (*start)(TweenSlot&);           // capture start values (and build tables) when the tween starts
    void (*apply)(TweenSlot&, float k);  // k: eased progress, 0 = start, 1 = end; may overshoot
};

struct TweenSlot {
    enum class State : uint8_t { Free, Pending, Running, Dead };

    // Identity and timing (the hot part, read every frame).
    State state = State::Free;
    bool hasTarget = false;
    bool realtime = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    uint32_t generation = 1;
    int loops = 1;
    float duration = 0;
    double delayLeft = 0;
    double elapsed = 0;  // since the start, delay excluded
    Ref<Object> target;
    void* object = nullptr;  // the target as the kind's own type, valid while target is alive
    const TweenKind* kind = nullptr;

    // Values of the kind.
    Vec3 from, to;
    Quat qFrom, qTo;
    float fFrom = 0, fTo = 0;
    int count = 0;    // punch: oscillations
    float extra = 0;  // punch: elasticity
    float (*getFloat)(void*) = nullptr;
    void (*setFloat)(void*, float) = nullptr;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::vector<Vec3> points;    // path: control points, current position first
    std::vector<float> lengths;  // path: cumulative arc length per sample
    PathOptions path;

    Curve curve;  // Ease::Custom
    std::function<void()> onUpdate, onComplete;
};

// a·(1−k) + b·k lands on a and b exactly at k = 0 and 1 (a + (b−a)·k can miss b by an ulp).
inline float tweenLerp(float a, float b, float k) {
    return a * (1.f - k) + b * k;
}
inline Vec3 tweenLerp(Vec3 a, Vec3 b, float k) {
    return {tweenLerp(a.x, b.x, k), tweenLerp(a.y, b.y, k), tweenLerp(a.z, b.z, k)};
}

}  // namespace eng
