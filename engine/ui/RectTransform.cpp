#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 then(const Affine2& inner) const {  // this ∘ inner
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    bool inverse(Affine2& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float i = 1.0f / det;
        out = {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
        return true;
    }
};

// Where the root canvas space goes: screen pixels (overlay, or no canvas) or the scene (world canvas).
struct Root {
    const Canvas* canvas = nullptr;
    bool world = false;
    Rect rect;         // the root's own rectangle, origin at its pivot
    Affine2 toPixels;  // overlay
    Mat4 toWorld;      // world canvas
};

struct Layout {
    Root root;
    Rect rect;       // the element's own rectangle
    Affine2 toRoot;  // element space to root space
    Affine2 parentToRoot;
    Vec2 localPivot;  // the element's pivot in its parent's space
};

Root makeRoot(const Canvas* canvas, const RectTransform* canvasRect) {
    Root r;
    r.canvas = canvas;
    float sw = float(Screen::width()), sh = float(Screen::height());
    if (!canvas) {
        r.rect = {0, 0, sw, sh};
        return r;
    }
    Vec2 pivot = canvasRect ? canvasRect->pivot : Vec2{0.5f, 0.5f};
    if (canvas->mode == Canvas::Mode::World) {
        r.world = true;
        Vec2 size = canvasRect ? canvasRect->sizeDelta : Vec2{};
        r.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        r.toWorld = canvas->transform().localToWorldMatrix();
        return r;
    }
    float s = canvas->effectiveScaleFactor();
    if (!(s > 0)) s = 1;
    Vec2 size{sw / s, sh / s};
    r.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    r.toPixels = {s, 0, 0, s, sw * pivot.x, sh * pivot.y};
    return r;
}

Affine2 rotationScale(const Transform& t) {
    Quat q = t.localRotation();
    Vec3 s = t.localScale();
    Vec3 rx = q * Vec3::right(), ry = q * Vec3::up();
    return {rx.x * s.x, rx.y * s.x, ry.x * s.y, ry.y * s.y, 0, 0};
}

// Recursive from the root down, so a layout pass over many elements allocates nothing.
void place(const RectTransform& rt, const Transform* rootTransform, Layout& out) {
    if (&rt.transform() == rootTransform) {
        out.rect = out.root.rect;
        return;
    }
    const RectTransform* parent = nullptr;
    for (const Transform* t = rt.transform().parent(); t && t != rootTransform; t = t->parent()) {
        if ((parent = t->object().getComponent<RectTransform>())) break;
    }
    if (parent)
        place(*parent, rootTransform, out);
    else
        out.rect = out.root.rect;

    Rect p = out.rect;
    Vec2 aMin = p.min() + mul(p.size(), rt.anchorMin);
    Vec2 aMax = p.min() + mul(p.size(), rt.anchorMax);
    Vec2 span = aMax - aMin;
    Vec2 size = span + rt.sizeDelta;
    Vec2 pivotPos = aMin + mul(span, rt.pivot) + rt.anchoredPosition;
    Affine2 local = rotationScale(rt.transform());
    local.tx = pivotPos.x;
    local.ty = pivotPos.y;
    out.parentToRoot = out.toRoot;
    out.localPivot = pivotPos;
    out.toRoot = out.toRoot.then(local);
    out.rect = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

Layout layout(const RectTransform& self) {
    // The outermost canvas above decides the root space; elements without one are laid out on the screen.
    const Canvas* canvas = nullptr;
    for (const Transform* t = &self.transform(); t; t = t->parent())
        if (const Canvas* c = t->object().getComponent<Canvas>()) canvas = c;
    Layout out;
    const Transform* rootTransform = nullptr;
    if (canvas) {
        rootTransform = &canvas->transform();
        out.root = makeRoot(canvas, canvas->object().getComponent<RectTransform>());
    } else {
        out.root = makeRoot(nullptr, nullptr);
    }
    place(self, rootTransform, out);
    return out;
}

Vec3 rootToWorld(const Root& r, Vec2 p) {
    if (r.world) return r.toWorld.multiplyPoint3x4(Vec3{p.x, p.y, 0});
    Vec2 px = r.toPixels.apply(p);
    return {px.x, px.y, 0};
}

bool worldToRoot(const Root& r, Vec3 w, Vec2& out) {
    if (r.world) {
        out = r.toWorld.inverse().multiplyPoint3x4(w).xy();
        return true;
    }
    Affine2 inv;
    if (!r.toPixels.inverse(inv)) return false;
    out = inv.apply(w.xy());
    return true;
}

Camera* cameraOf(const Root& r) {
    return r.canvas ? r.canvas->eventCamera() : nullptr;
}

float cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

Rect RectTransform::rect() const {
    return layout(*this).rect;
}

void RectTransform::setSize(Vec2 size) {
    Vec2 current = rect().size();
    sizeDelta += size - current;
}

Vec2 RectTransform::localPivotPosition() const {
    return layout(*this).localPivot;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Layout l = layout(*this);
    Rect r = l.rect;
    Vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[size_t(i)] = rootToWorld(l.root, l.toRoot.apply(local[i]));
    return out;
}

bool RectTransform::screenCorners(std::array<Vec2, 4>& out) const {
    Layout l = layout(*this);
    Rect r = l.rect;
    Vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    Camera* cam = l.root.world ? cameraOf(l.root) : nullptr;
    if (l.root.world && !cam) return false;
    for (int i = 0; i < 4; ++i) {
        Vec3 w = rootToWorld(l.root, l.toRoot.apply(local[i]));
        if (cam) {
            Vec3 s = cam->worldToScreenPoint(w);
            if (s.z <= 0) return false;
            out[size_t(i)] = s.xy();
        } else {
            out[size_t(i)] = w.xy();
        }
    }
    return true;
}

Rect RectTransform::screenRect() const {
    std::array<Vec2, 4> c;
    if (!screenCorners(c)) return {};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::containsScreenPoint(Vec2 p) const {
    std::array<Vec2, 4> c;
    if (!screenCorners(c)) return false;
    // Inside a convex quad: on the same side of every edge (either winding, so mirrored elements work).
    bool anyPos = false, anyNeg = false;
    for (size_t i = 0; i < 4; ++i) {
        float s = cross2(c[(i + 1) % 4] - c[i], p - c[i]);
        anyPos |= s > 0;
        anyNeg |= s < 0;
    }
    float area = cross2(c[2] - c[0], c[3] - c[1]);
    return area != 0 && !(anyPos && anyNeg);
}

Vec3 RectTransform::worldPosition() const {
    Layout l = layout(*this);
    return rootToWorld(l.root, l.toRoot.apply(Vec2{}));
}

void RectTransform::setWorldPosition(Vec3 world) {
    Layout l = layout(*this);
    Vec2 inRoot;
    Affine2 inv;
    if (!worldToRoot(l.root, world, inRoot) || !l.parentToRoot.inverse(inv)) return;
    anchoredPosition += inv.apply(inRoot) - l.localPivot;
}

Vec2 RectTransform::screenPosition() const {
    Layout l = layout(*this);
    Vec3 w = rootToWorld(l.root, l.toRoot.apply(Vec2{}));
    if (!l.root.world) return w.xy();
    Camera* cam = cameraOf(l.root);
    return cam ? cam->worldToScreenPoint(w).xy() : Vec2{};
}

void RectTransform::setScreenPosition(Vec2 screen) {
    Layout l = layout(*this);
    if (!l.root.world) {
        setWorldPosition(Vec3{screen.x, screen.y, 0});
        return;
    }
    // A world canvas: where the touch ray meets the canvas plane.
    Camera* cam = cameraOf(l.root);
    if (!cam) return;
    Ray ray = cam->screenPointToRay(screen);
    const Transform& ct = l.root.canvas->transform();
    Vec3 n = ct.forward();
    float den = dot(ray.direction, n);
    if (std::fabs(den) < 1e-6f) return;
    setWorldPosition(ray.point(dot(ct.position() - ray.origin, n) / den));
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->object().getComponent<Canvas>()) found = c;
    return found;
}

RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (RectTransform* r = t->object().getComponent<RectTransform>()) return r;
        if (t->object().getComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

}  // namespace eng
