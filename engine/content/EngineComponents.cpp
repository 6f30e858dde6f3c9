/*
 * Maps content-file keys to members of the engine's built-in components. A contentFields overload
 * hands a visitor V the key with a reference to the field and its rules, or, for values behind
 * accessors, a getter and a setter through property. With FieldReader as V, an absent key leaves
 * the component's value alone, and a setter runs only after its value was read without a problem.
 * Fields are visited in the order written, so one that later fields depend on has to come first.
 * addEngineComponents ties the classes to the names content files use.
 */
#include "engine/content/EngineComponents.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {

// FieldReader starts from the getter's value and calls the setter when the key is present, so an
// object giving size alone leaves isTrigger and center as they were.
template <class V>
void contentFields(V& v, eng::BoxCollider& c) {
    v.property(
        "isTrigger", [&] { return c.isTrigger(); }, [&](bool on) { c.setTrigger(on); });
    v.property(
        "center", [&] { return c.center(); }, [&](eng::Vec3 p) { c.setCenter(p); });
    v.property(
        "size", [&] { return c.size(); }, [&](eng::Vec3 s) { c.setSize(s); });
}

template <class V>
void contentFields(V& v, eng::SphereCollider& c) {
    v.property(
        "isTrigger", [&] { return c.isTrigger(); }, [&](bool on) { c.setTrigger(on); });
    v.property(
        "center", [&] { return c.center(); }, [&](eng::Vec3 p) { c.setCenter(p); });
    // property has no parameter for rules, so AtLeast cannot be attached here; setRadius receives
    // the number as read.
    v.property(
        "radius", [&] { return c.radius(); }, [&](float r) { c.setRadius(r); });
}

// One name per frozen axis, as the inspector ticks them.
enum class Freeze { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ };
// Indexed by the enumerator's value: entry 4 must be the name of Freeze::RotationY. Reordering
// either list without the other changes what existing files mean.
constexpr std::array<std::string_view, 6> kFreezeNames{"FreezePositionX", "FreezePositionY",
                                                       "FreezePositionZ", "FreezeRotationX",
                                                       "FreezeRotationY", "FreezeRotationZ"};
// The argument only selects the overload by type. The span stays valid because the array it views
// has static storage.
constexpr std::span<const std::string_view> enumNames(Freeze) {
    return kFreezeNames;
}

// Unpacks the mask by position: bit i stands for Freeze(i). A mask of 18 (bits 1 and 4) gives
// PositionY and RotationY, in enumerator order. Bits above 5 have no name and are dropped, and a
// zero mask gives an empty list.
std::vector<Freeze> frozenAxes(uint32_t constraints) {
    std::vector<Freeze> axes;
    for (size_t i = 0; i < kFreezeNames.size(); ++i)
        if (constraints & (1u << i)) axes.push_back(Freeze(i));
    return axes;
}

// Inverse of frozenAxes: RotationX and RotationZ give 8 | 32 = 40. Because the bits are OR-ed,
// order and duplicates in the list do not matter, and an empty list gives kFreezeNone.
uint32_t constraintsOf(const std::vector<Freeze>& axes) {
    uint32_t constraints = eng::kFreezeNone;
    for (Freeze axis : axes) constraints |= 1u << uint32_t(axis);
    return constraints;
}

template <class V>
void contentFields(V& v, eng::Rigidbody& b) {
    v.property(
        "mass", [&] { return b.mass(); }, [&](float m) { b.setMass(m); });
    v.property(
        "drag", [&] { return b.drag(); }, [&](float d) { b.setDrag(d); });
    v.property(
        "angularDrag", [&] { return b.angularDrag(); }, [&](float d) { b.setAngularDrag(d); });
    // 0: no top speed (the dump stays finite).
    v.property(
        "maxLinearVelocity",
        [&] { return std::isinf(b.maxLinearVelocity()) ? 0.0f : b.maxLinearVelocity(); },
        [&](float speed) { b.setMaxLinearVelocity(speed); });
    v.property(
        "useGravity", [&] { return b.useGravity(); }, [&](bool on) { b.setUseGravity(on); });
    v.property(
        "isKinematic", [&] { return b.isKinematic(); }, [&](bool on) { b.setKinematic(on); });
    v.property(
        "interpolation", [&] { return b.interpolation(); }, [&](bool on) { b.setInterpolation(on); });
    // Content sees a list of axis names while the body keeps a bit mask. The list replaces the
    // whole mask, so [] releases the axes named here, whereas leaving the key out keeps the
    // current constraints.
    v.property(
        "constraints", [&] { return frozenAxes(b.constraints()); },
        [&](const std::vector<Freeze>& axes) { b.setConstraints(constraintsOf(axes)); });
}

template <class V>
void contentFields(V& v, eng::Animator& a) {
    // No rule is attached, so zero and negative speeds are accepted here.
    v("speed", a.speed);
    v("unscaledTime", a.unscaledTime);
}

template <class V>
void contentFields(V& v, eng::ParticleSystem& p) {
    v("emissionEnabled", p.emissionEnabled);
    // AtLeast reports a smaller number as a problem and does not clamp it; 0 itself passes.
    // FieldReader applies the rule even when the key is absent, so the default in ParticleSystem
    // must satisfy it too.
    v("rateOverTime", p.rateOverTime, AtLeast{0});
    v("rateOverDistance", p.rateOverDistance, AtLeast{0});
    v("simulationSpeed", p.simulationSpeed, AtLeast{0});
    v("startLifetime", p.startLifetime, AtLeast{0});
    v("burstCount", p.burstCount, AtLeast{0});
    v("maxParticles", p.maxParticles, AtLeast{0});
    v("duration", p.duration, AtLeast{0});
    v("looping", p.looping);
    v("playOnAwake", p.playOnAwake);
    v("startColor", p.startColor);
    v("startSpeed", p.startSpeed, AtLeast{0});
    v("startSize", p.startSize, AtLeast{0});
    v("endSize", p.endSize, AtLeast{0});
    v("endTint", p.endTint);
    v("direction", p.direction);
    v("spread", p.spread, AtLeast{0});
    // Left without a minimum, unlike its neighbours, so either sign can be given.
    v("gravity", p.gravity);
    v("drag", p.drag, AtLeast{0});
    v("stretch", p.stretch, AtLeast{0});
    v("emitRadius", p.emitRadius, AtLeast{0});
}

template <class V>
void contentFields(V& v, eng::Renderer& r) {
    v("shape", r.shape);
    v("size", r.size);
    // The colour belongs to the material, so it is read from there and written through setColor
    // instead of being bound as a field of the renderer.
    v.property(
        "color", [&] { return r.material().color; }, [&](eng::Color c) { r.material().setColor(c); });
}

template <class V>
void contentFields(V& v, eng::Camera& c) {
    v("orthographic", c.orthographic);
    // Checked whether or not orthographic is set, so a perspective camera also needs a value of at
    // least 0 here.
    v("orthographicSize", c.orthographicSize, AtLeast{0});
    // The minimum is 1 here, not 0: a value of 0.5 is reported.
    v("fieldOfView", c.fieldOfView, AtLeast{1});
    v("nearClip", c.nearClip, AtLeast{0});
    v("farClip", c.farClip, AtLeast{0});
    v("depth", c.depth);
    v("backgroundColor", c.backgroundColor);
}

template <class V>
void contentFields(V& v, eng::Light& l) {
    v("color", l.color);
    v("intensity", l.intensity, AtLeast{0});
}

template <class V>
void contentFields(V& v, eng::Atmosphere& a) {
    v("skyTop", a.skyTop);
    v("skyHorizon", a.skyHorizon);
    v("ground", a.ground);
    v("fog", a.fog);
    v("fogStart", a.fogStart, AtLeast{0});
    v("fogEnd", a.fogEnd, AtLeast{0});
}

template <class V>
void contentFields(V& v, eng::BlobShadow& b) {
    v("radius", b.radius, AtLeast{0});
    v("stretch", b.stretch, AtLeast{0});
    v("opacity", b.opacity, AtLeast{0});
    v("maxDistance", b.maxDistance, AtLeast{0});
}

template <class V>
void contentFields(V& v, eng::Canvas& c) {
    // Presents the two modes set here as one bool: true selects World, false selects Overlay. When
    // the key is absent the setter does not run and the mode stays as it was.
    v.property(
        "worldSpace", [&] { return c.mode == eng::Canvas::Mode::World; },
        [&](bool world) { c.mode = world ? eng::Canvas::Mode::World : eng::Canvas::Mode::Overlay; });
    v("scaleFactor", c.scaleFactor, AtLeast{0});
    v("referenceResolution", c.referenceResolution);
    v("matchWidthOrHeight", c.matchWidthOrHeight);
    v("sortOrder", c.sortOrder);
}

template <class V>
void contentFields(V& v, eng::RectTransform& r) {
    // These are bound directly and carry no rules, so negative offsets and sizes pass.
    v("anchorMin", r.anchorMin);
    v("anchorMax", r.anchorMax);
    v("anchoredPosition", r.anchoredPosition);
    v("sizeDelta", r.sizeDelta);
    v("pivot", r.pivot);
}

template <class V>
void contentFields(V& v, eng::CanvasGroup& g) {
    v("alpha", g.alpha);
    v("interactable", g.interactable);
    v("blocksRaycasts", g.blocksRaycasts);
    v("ignoreParentGroups", g.ignoreParentGroups);
}

template <class V>
void contentFields(V& v, eng::Image& i) {
    v("sprite", i.sprite);
    v("color", i.color);
    v("raycastTarget", i.raycastTarget);
    v("preserveAspect", i.preserveAspect);
    v("type", i.type);
    v("fillMethod", i.fillMethod);
}

template <class V>
void contentFields(V& v, eng::Text& t) {
    v("text", t.text);
    v("fontSize", t.fontSize, AtLeast{0});
    v("color", t.color);
    v("raycastTarget", t.raycastTarget);
    v("richText", t.richText);
}

template <class V>
void contentFields(V& v, eng::Button& b) {
    v("interactable", b.interactable);
    // The key differs from the member's name; files depend on the key, so it must stay if
    // onClickCalls is renamed.
    v("onClick", b.onClickCalls);
}

template <class V>
void contentFields(V& v, eng::PageScroller& p) {
    v("vertical", p.vertical);
    v("swipeThreshold", p.swipeThreshold, AtLeast{0});
    v("content", p.content);
}

// Takes no keys, so rejectUnknownKeys reports whatever stands in the mask's object unless the
// caller has accepted it.
template <class V>
void contentFields(V&, eng::RectMask&) {}

template <class V>
void contentFields(V& v, eng::LayoutGroup& g) {
    v("kind", g.kind);
    v("padding", g.padding);
    v("spacing", g.spacing);
    v("cellSize", g.cellSize);
    v("columns", g.columns, AtLeast{0});
    v("childAlignment", g.childAlignment);
    v("fitHeight", g.fitHeight);
}

template <class V>
void contentFields(V& v, eng::Slider& s) {
    v("wholeNumbers", s.wholeNumbers);
    v("fillRect", s.fillRect);
    // The limits come before the value, as does wholeNumbers, so that setValueWithoutNotify runs
    // on a slider that already has the range from the file. Moving value up would apply it against
    // the old range.
    v.property(
        "minValue", [&] { return s.minValue(); }, [&](float m) { s.setMinValue(m); });
    v.property(
        "maxValue", [&] { return s.maxValue(); }, [&](float m) { s.setMaxValue(m); });
    v.property(
        "value", [&] { return s.value(); }, [&](float x) { s.setValueWithoutNotify(x); });
}

void addEngineComponents(ContentTypes& t) {
        // The string is the name content files use for the class, independent of the C++ name.
        // Changing one breaks the files that mention it, and a new component needs both a
        // contentFields overload above and a line here.
        t.addComponent<eng::BoxCollider>("BoxCollider");
        t.addComponent<eng::SphereCollider>("SphereCollider");
        t.addComponent<eng::Rigidbody>("Rigidbody");
        t.addComponent<eng::Animator>("Animator");
        t.addComponent<eng::ParticleSystem>("ParticleSystem");
        t.addComponent<eng::Renderer>("Renderer");
        t.addComponent<eng::Camera>("Camera");
        t.addComponent<eng::Light>("Light");
        t.addComponent<eng::Atmosphere>("Atmosphere");
        t.addComponent<eng::BlobShadow>("BlobShadow");
        t.addComponent<eng::Canvas>("Canvas");
        t.addComponent<eng::RectTransform>("RectTransform");
        t.addComponent<eng::CanvasGroup>("CanvasGroup");
        t.addComponent<eng::Image>("Image");
        t.addComponent<eng::Text>("Text");
        t.addComponent<eng::Button>("Button");
        t.addComponent<eng::Slider>("Slider");
        t.addComponent<eng::PageScroller>("PageScroller");
        t.addComponent<eng::RectMask>("RectMask");
        t.addComponent<eng::LayoutGroup>("LayoutGroup");
}

}  // namespace eng
