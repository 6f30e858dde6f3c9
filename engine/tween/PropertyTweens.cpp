// Property tweens: the generic float one (getter/setter) and the typed ones on camera, material and UI
// fields.
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace eng {

namespace {

// The start value is read by the kind's first function, not when the tween is created. Without a
// getter the tween starts from 0.
const TweenKind kFunction{[](TweenSlot& t) { t.fFrom = t.getter ? t.getter() : 0.f; },
                          [](TweenSlot& t, float k) {
                              if (t.setter) t.setter(tweenLerp(t.fFrom, t.fTo, k));
                          }};

// Both function pointers are called unchecked, so a tween of this kind must have them set before
// it starts; property() does so right after create.
const TweenKind kProperty{[](TweenSlot& t) { t.fFrom = t.getFloat(t.object); },
                          [](TweenSlot& t, float k) { t.setFloat(t.object, tweenLerp(t.fFrom, t.fTo, k)); }};

// A typed float property of T as a pair of plain functions, so the steady frame calls no std::function.
template <class Field, class T>
Tween property(T& target, float to, float duration) {
    // create points s at the slot behind the returned handle. The accessors and the end value go
    // in afterwards, so they must be filled before the tween first starts.
    TweenSlot* s;
    Tween tween = Tweens::current().create(kProperty, &target, &target, duration, s);
    // Lambdas without captures convert to plain function pointers, which is why Field is a
    // template argument and not a captured value. The cast is unchecked; it holds because the
    // object given to create is a T.
    s->getFloat = [](void* o) { return Field::get(*static_cast<T*>(o)); };
    s->setFloat = [](void* o, float v) { Field::set(*static_cast<T*>(o), v); };
    s->fTo = to;
    return tween;
}

RectTransform& rect(TweenSlot& t) {
    return *static_cast<RectTransform*>(t.object);
}

// Writes both axes on each step, so anything else moving x or y during the tween is overwritten.
// Use kAnchorPosY to leave x alone.
const TweenKind kAnchorPos{
    [](TweenSlot& t) { t.from = Vec3(rect(t).anchoredPosition); },
    [](TweenSlot& t, float k) {
        rect(t).anchoredPosition = {tweenLerp(t.from.x, t.to.x, k), tweenLerp(t.from.y, t.to.y, k)};
    }};
// Only y, so a layout or another tween may own x meanwhile.
const TweenKind kAnchorPosY{
    [](TweenSlot& t) { t.fFrom = rect(t).anchoredPosition.y; },
    [](TweenSlot& t, float k) { rect(t).anchoredPosition.y = tweenLerp(t.fFrom, t.fTo, k); }};

// One struct per typed float field: how the tween reads and writes it.
struct GroupAlpha {
    static float get(CanvasGroup& g) { return g.alpha; }
    static void set(CanvasGroup& g, float v) { g.alpha = v; }
};
struct GraphicAlpha {
    // Only the alpha channel is read and written, so a colour change made during a fade keeps its
    // red, green and blue.
    static float get(Graphic& g) { return g.color.a; }
    static void set(Graphic& g, float v) { g.color.a = v; }
};
struct SliderValue {
    static float get(Slider& s) { return s.value(); }
    static void set(Slider& s, float v) { s.setValue(v); }  // listeners hear every step, as with a drag
};
struct OrthoSize {
    static float get(Camera& c) { return c.orthographicSize; }
    static void set(Camera& c, float v) { c.orthographicSize = v; }
};
struct FieldOfView {
    static float get(Camera& c) { return c.fieldOfView; }
    static void set(Camera& c, float v) { c.fieldOfView = v; }
};
struct MaterialAlpha {
    // The fade changes the Material object itself, so everything that uses this same object fades
    // with it.
    static float get(Material& m) { return m.color.a; }
    static void set(Material& m, float v) { m.color.a = v; }
};

}  // namespace

namespace tw {

Tween to(std::function<float()> get, std::function<void(float)> set, float target, float duration,
         Object* owner) {
    // The owner also fills the object argument, but kFunction works through the getter and setter
    // alone and never reads the object. Anything those two capture by reference must stay valid
    // for as long as the tween can run.
    TweenSlot* s;
    Tween tween = Tweens::current().create(kFunction, owner, owner, duration, s);
    s->getter = std::move(get);
    s->setter = std::move(set);
    s->fTo = target;
    return tween;
}

// Like the other typed tweens here, this one is created on whichever Tweens is current at the
// call, not on one looked up from the target.
Tween orthoSize(Camera& camera, float size, float duration) {
    return property<OrthoSize>(camera, size, duration);
}

Tween fieldOfView(Camera& camera, float degrees, float duration) {
    return property<FieldOfView>(camera, degrees, duration);
}

Tween fade(Material& material, float alpha, float duration) {
    return property<MaterialAlpha>(material, alpha, duration);
}

Tween anchorPos(RectTransform& rt, Vec2 anchored, float duration) {
    TweenSlot* s;
    Tween tween = Tweens::current().create(kAnchorPos, &rt, &rt, duration, s);
    // The slot stores the end as a Vec3, but kAnchorPos uses only its x and y.
    s->to = Vec3(anchored);
    return tween;
}

Tween anchorPosY(RectTransform& rt, float y, float duration) {
    TweenSlot* s;
    Tween tween = Tweens::current().create(kAnchorPosY, &rt, &rt, duration, s);
    // The end must go into the field the kind reads: fTo for the single-float kinds, to for
    // kAnchorPos. Setting the other one would leave this tween without its target.
    s->fTo = y;
    return tween;
}

Tween fade(CanvasGroup& group, float alpha, float duration) {
    return property<GroupAlpha>(group, alpha, duration);
}

Tween fade(Graphic& graphic, float alpha, float duration) {
    return property<GraphicAlpha>(graphic, alpha, duration);
}

Tween value(Slider& slider, float v, float duration) {
    return property<SliderValue>(slider, v, duration);
}

}  // namespace tw

}  // namespace eng
