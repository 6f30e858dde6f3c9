// Tween kinds on a Transform: moves, scales, rotations and the scale punch.
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/Tweens.h"

namespace eng {

namespace {

// Shortest way round; k outside 0..1 extrapolates along the same great circle (back eases overshoot).
Quat slerpShortest(Quat a, Quat b, float k) {
    // The ends return the inputs untouched, so a finished rotation lands on its exact target, free
    // of the rounding and the possible sign flip below.
    if (k == 0.f) return a;
    if (k == 1.f) return b;
    float c = dot(a, b);
    // q and -q are the same rotation, and a negative dot product means the longer way round. From
    // no rotation to 270 degrees about one axis, the dot is cos 135, about -0.707; after the flip
    // theta is 45 degrees and the object turns 90 degrees the other way.
    if (c < 0) {
        b = Quat{-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    float wa, wb;
    // For nearly equal rotations sin(theta) approaches zero and the division below would blow up,
    // and rounding could push c above 1, where acos gives NaN. Plain linear weights are close
    // enough here, and the final normalisation restores unit length.
    if (c > 0.9995f) {
        wa = 1.f - k;
        wb = k;
    } else {
        const float theta = std::acos(c);
        const float s = std::sin(theta);
        // With theta = 45 degrees, k = 0.5 gives both weights about 0.541. An overshooting k = 1.1
        // gives about -0.111 and 1.075, which carries the turn past b.
        wa = std::sin((1.f - k) * theta) / s;
        wb = std::sin(k * theta) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Transform& tr(TweenSlot& t) {
    return *static_cast<Transform*>(t.object);
}

// Finds the tween manager through the target's own world and engine. The caller must then set the
// end value on slot, in the field its kind reads.
Tween make(Transform& target, const TweenKind& kind, float duration, TweenSlot*& slot) {
    return Tweens::of(target.object().world().engine()).create(kind, &target, &target, duration, slot);
}

// The start is captured once in world space and each step writes a world position, so movement of
// a parent during the tween does not shift the path. kLocalMove works relative to the parent
// instead.
const TweenKind kMove{[](TweenSlot& t) { t.from = tr(t).position(); },
                      [](TweenSlot& t, float k) { tr(t).setPosition(tweenLerp(t.from, t.to, k)); }};
const TweenKind kLocalMove{[](TweenSlot& t) { t.from = tr(t).localPosition(); },
                           [](TweenSlot& t, float k) { tr(t).setLocalPosition(tweenLerp(t.from, t.to, k)); }};
// Only y is animated; x and z stay free for whoever else moves the object meanwhile.
const TweenKind kMoveY{[](TweenSlot& t) { t.fFrom = tr(t).position().y; },
                       [](TweenSlot& t, float k) {
                           // The position is read again on each step; reusing one saved at the
                           // start would undo changes others made to x and z.
                           Vec3 p = tr(t).position();
                           p.y = tweenLerp(t.fFrom, t.fTo, k);
                           tr(t).setPosition(p);
                       }};
const TweenKind kLocalMoveY{[](TweenSlot& t) { t.fFrom = tr(t).localPosition().y; },
                            [](TweenSlot& t, float k) {
                                Vec3 p = tr(t).localPosition();
                                p.y = tweenLerp(t.fFrom, t.fTo, k);
                                tr(t).setLocalPosition(p);
                            }};
const TweenKind kScale{[](TweenSlot& t) { t.from = tr(t).localScale(); },
                       [](TweenSlot& t, float k) { tr(t).setLocalScale(tweenLerp(t.from, t.to, k)); }};
const TweenKind kRotate{[](TweenSlot& t) { t.qFrom = tr(t).rotation(); },
                        [](TweenSlot& t, float k) { tr(t).setRotation(slerpShortest(t.qFrom, t.qTo, k)); }};
const TweenKind kLocalRotate{
    [](TweenSlot& t) { t.qFrom = tr(t).localRotation(); },
    [](TweenSlot& t, float k) { tr(t).setLocalRotation(slerpShortest(t.qFrom, t.qTo, k)); }};

// A sine of `count` periods under a linear decay; back-swings scaled by elasticity. Zero at k = 1.
const TweenKind kPunchScale{[](TweenSlot& t) { t.from = tr(t).localScale(); },
                            [](TweenSlot& t, float k) {
                                // With count = 2, k = 0.125 puts the sine at its peak of 1 and the
                                // decay leaves 0.875 of the punch. At k = 0.375 the sine is -1, so
                                // an elasticity of 0.5 gives -0.5 * 0.625 = -0.3125.
                                float wave = std::sin(2.f * kPi * float(t.count) * k);
                                if (wave < 0) wave *= t.extra;
                                // Here to is an offset from the starting scale, not an end value
                                // as in kScale.
                                tr(t).setLocalScale(t.from + t.to * (wave * (1.f - k)));
                            }};

}  // namespace

namespace tw {

Tween move(Transform& t, Vec3 world, float duration) {
    TweenSlot* s;
    Tween tween = make(t, kMove, duration, s);
    s->to = world;
    return tween;
}

Tween localMove(Transform& t, Vec3 local, float duration) {
    TweenSlot* s;
    Tween tween = make(t, kLocalMove, duration, s);
    s->to = local;
    return tween;
}

Tween moveY(Transform& t, float worldY, float duration) {
    TweenSlot* s;
    Tween tween = make(t, kMoveY, duration, s);
    s->fTo = worldY;
    return tween;
}

Tween localMoveY(Transform& t, float localY, float duration) {
    TweenSlot* s;
    Tween tween = make(t, kLocalMoveY, duration, s);
    s->fTo = localY;
    return tween;
}

Tween scale(Transform& t, float uniform, float duration) {
    return scale(t, Vec3{uniform, uniform, uniform}, duration);
}

Tween scale(Transform& t, Vec3 local, float duration) {
    TweenSlot* s;
    Tween tween = make(t, kScale, duration, s);
    s->to = local;
    return tween;
}

Tween rotate(Transform& t, Vec3 worldEuler, float duration) {
    TweenSlot* s;
    Tween tween = make(t, kRotate, duration, s);
    // Converting the angles to a quaternion drops whole turns, and the slerp takes the shorter
    // arc, so a target of 360 degrees means the same as 0. A full spin needs several shorter
    // tweens.
    s->qTo = Quat::euler(worldEuler);
    return tween;
}

Tween localRotate(Transform& t, Vec3 localEuler, float duration) {
    TweenSlot* s;
    Tween tween = make(t, kLocalRotate, duration, s);
    s->qTo = Quat::euler(localEuler);
    return tween;
}

Tween punchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenSlot* s;
    Tween tween = make(t, kPunchScale, duration, s);
    s->to = punch;
    // At least one period, since a count of 0 would make the sine zero throughout and the punch
    // invisible.
    s->count = vibrato > 0 ? vibrato : 1;
    // Clamped to 0..1: at 0 the scale never swings back past its starting value, at 1 the
    // back-swings get the full wave.
    s->extra = elasticity < 0 ? 0.f : (elasticity > 1 ? 1.f : elasticity);
    return tween;
}

}  // namespace tw

}  // namespace eng
