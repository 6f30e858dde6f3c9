/*
 * Works out each element's rectangle and its maps into the root canvas's plane, and answers
 * corner, position and hit-test queries from that result. Queries go through layout(), which
 * returns the cached Layout when stillValid() agrees and otherwise has relayout() rebuild it; a
 * parent's layout is brought up to date on the way, so changes travel from the root down. Root
 * space becomes pixels or scene coordinates only in the last step. The cache holds raw pointers
 * guarded by a structure counter, so hierarchyEdited() must run whenever a RectTransform or Canvas
 * comes or goes. The counters have no locks, so layouts belong on one thread.
 */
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
    // The inner map runs first. With this scaling by 2 and inner moving by (10, 0), the point (1,
    // 0) goes to (11, 0) and then (22, 0).
    Affine2 then(const Affine2& inner) const {  // this ∘ inner
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    bool inverse(Affine2& out) const {
        float det = a * d - b * c;
        // An element scaled to zero on an axis cannot be undone; out is then left as it was.
        if (std::fabs(det) < 1e-12f) return false;
        float i = 1.0f / det;
        out = {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
        return true;
    }
};

// Where the root canvas space goes: screen pixels (overlay, or no canvas) or the scene (world canvas, whose
// matrix is read from its transform when needed: a moving world canvas does not lay its elements out again).
struct Root {
    Canvas* canvas = nullptr;
    bool world = false;
    Rect rect;         // the root's own rectangle, origin at its pivot
    Affine2 toPixels;  // overlay
};

bool same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool same(const Affine2& a, const Affine2& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
bool same(const Root& a, const Root& b) {
    return a.canvas == b.canvas && a.world == b.world && same(a.rect, b.rect) && same(a.toPixels, b.toPixels);
}
bool same(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

Root makeRoot(Canvas* canvas, const RectTransform* canvasRect) {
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
        // sizeDelta is read directly: asking the canvas element for rect() would come back here
        // through layout() without end.
        Vec2 size = canvasRect ? canvasRect->sizeDelta : Vec2{};
        r.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        return r;
    }
    float s = canvas->effectiveScaleFactor();
    // Written this way round, the test also catches NaN, and a zero scale never reaches the
    // division below.
    if (!(s > 0)) s = 1;
    Vec2 size{sw / s, sh / s};
    r.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Screen 1920 x 1080, scale 2, pivot 0.5: the rectangle is {-480, -270, 960, 540}, and its
    // corner (-480, -270) maps to 2 * -480 + 960 = 0 and 2 * -270 + 540 = 0.
    r.toPixels = {s, 0, 0, s, sw * pivot.x, sh * pivot.y};
    return r;
}

// The outermost canvas above decides the root space; elements without one are laid out on the screen.
Root rootOf(const RectTransform& self) {
    Canvas* canvas = nullptr;
    // No early exit: each canvas found higher up replaces the one before, so the outermost wins.
    for (const Transform* t = &self.transform(); t; t = t->parent())
        if (Canvas* c = t->object().getComponent<Canvas>()) canvas = c;
    return makeRoot(canvas, canvas ? canvas->object().getComponent<RectTransform>() : nullptr);
}

// The turned and scaled x and y axes, flattened by dropping z. A quarter turn from x to y with
// scale (2, 1) sends (1, 0) to (0, 2).
Affine2 rotationScale(const Transform& t) {
    Quat q = t.localRotation();
    Vec3 s = t.localScale();
    Vec3 rx = q * Vec3::right(), ry = q * Vec3::up();
    return {rx.x * s.x, rx.y * s.x, ry.x * s.y, ry.y * s.y, 0, 0};
}

uint64_t g_structure = 1;  // bumped when a RectTransform or Canvas comes or goes
uint64_t g_versions = 0;   // source of layout versions, unique across all elements
uint64_t g_scope = 0;      // the open read-only scope's number; 0 when none is open
int g_scopeDepth = 0;
uint64_t g_scopes = 0;

}  // namespace

struct RectTransform::Layout {
    Root root;
    Rect rect;       // the element's own rectangle
    Affine2 toRoot;  // element space to root space
    // Kept so setWorldPosition can bring a point back to the space anchoredPosition is measured
    // in.
    Affine2 parentToRoot;
    Vec2 localPivot;  // the element's pivot in its parent's space
};

struct RectTransform::Cache {
    // What the layout was made from.
    Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    Quat rotation;
    Vec3 scale;
    const Transform* parentTransform = nullptr;
    const RectTransform* parent = nullptr;  // laid out inside it; null: inside the root
    uint64_t parentVersion = 0;
    uint64_t structure = 0;
    bool isRoot = false;     // the canvas's own element: it is the root rectangle
    bool cacheable = false;  // false when plain objects sit between the element and its parent rect
    uint64_t version = 0;
    uint64_t checkedIn = 0;  // the read-only scope it was last checked in
    Layout layout;
};

namespace {

Mat4 toWorldOf(const Root& r) {
    return r.canvas ? r.canvas->transform().localToWorldMatrix() : Mat4{};
}

Vec3 rootToWorld(const Root& r, const Mat4& toWorld, Vec2 p) {
    if (r.world) return toWorld.multiplyPoint3x4(Vec3{p.x, p.y, 0});
    Vec2 px = r.toPixels.apply(p);
    return {px.x, px.y, 0};
}

bool worldToRoot(const Root& r, Vec3 w, Vec2& out) {
    if (r.world) {
        out = toWorldOf(r).inverse().multiplyPoint3x4(w).xy();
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

RectTransform::RectTransform() {
    hierarchyEdited();
}
RectTransform::RectTransform(Vec2 anchoredPos, Vec2 size) : anchoredPosition(anchoredPos), sizeDelta(size) {
    hierarchyEdited();
}
RectTransform::~RectTransform() {
    hierarchyEdited();
}

// Nothing is visited here: each cache finds the new number at its next check. Inside a
// ReadOnlyScope an element already checked does not look again, so elements must not come or go
// while one is open.
void RectTransform::hierarchyEdited() {
    ++g_structure;
}

RectTransform::ReadOnlyScope::ReadOnlyScope() {
    if (g_scopeDepth++ == 0) g_scope = ++g_scopes;
}
RectTransform::ReadOnlyScope::~ReadOnlyScope() {
    if (--g_scopeDepth == 0) g_scope = 0;
}

const RectTransform::Layout& RectTransform::layout() const {
    if (!cache_) cache_ = std::make_unique<Cache>();
    Cache& c = *cache_;
    // Zero must be ruled out: outside a scope checkedIn is stored as 0 and would match, and no
    // change would be noticed again.
    if (g_scope != 0 && c.checkedIn == g_scope) return c.layout;
    if (!stillValid(c)) relayout(c);
    c.checkedIn = g_scope;
    return c.layout;
}

bool RectTransform::stillValid(Cache& c) const {
    // The structure first: until it matches, the parent and canvas pointers may dangle.
    if (!c.cacheable || c.structure != g_structure) return false;
    const Transform& t = transform();
    if (t.parent() != c.parentTransform) return false;
    if (!same(anchorMin, c.anchorMin) || !same(anchorMax, c.anchorMax) ||
        !same(anchoredPosition, c.anchoredPosition) || !same(sizeDelta, c.sizeDelta) || !same(pivot, c.pivot))
        return false;
    const Quat q = t.localRotation();
    const Vec3 sc = t.localScale();
    if (q.x != c.rotation.x || q.y != c.rotation.y || q.z != c.rotation.z || q.w != c.rotation.w ||
        sc.x != c.scale.x || sc.y != c.scale.y || sc.z != c.scale.z)
        return false;
    if (c.parent) {
        // Brings the parent up to date first, and through it everything above, so a change far up
        // arrives here as a new version.
        c.parent->layout();
        return c.parent->cache_->version == c.parentVersion;
    }
    // Placed in the root itself: the canvas, its mode, scale and the screen decide.
    return same(rootOf(*this), c.layout.root);
}

void RectTransform::relayout(Cache& c) const {
    const Transform& t = transform();
    c.anchorMin = anchorMin;
    c.anchorMax = anchorMax;
    c.anchoredPosition = anchoredPosition;
    c.sizeDelta = sizeDelta;
    c.pivot = pivot;
    c.rotation = t.localRotation();
    c.scale = t.localScale();
    c.parentTransform = t.parent();
    c.structure = g_structure;
    c.version = ++g_versions;

    Layout& out = c.layout;
    out.root = rootOf(*this);
    const Transform* rootTransform = out.root.canvas ? &out.root.canvas->transform() : nullptr;
    c.isRoot = &t == rootTransform;
    c.parent = nullptr;
    c.parentVersion = 0;
    if (c.isRoot) {
        c.cacheable = true;
        out.rect = out.root.rect;
        out.toRoot = out.parentToRoot = Affine2{};
        out.localPivot = {};
        return;
    }
    const Transform* above = t.parent();
    // Stops below the root canvas, whose rectangle serves as the parent when no element lies
    // between. Plain objects on the way are passed over, and their rotation and scale are not
    // applied.
    for (const Transform* p = above; p && p != rootTransform; p = p->parent()) {
        if ((c.parent = p->object().getComponent<RectTransform>())) {
            above = p;
            break;
        }
    }
    // A plain object in between could be moved to another parent without any recorded input
    // changing, so such an element is laid out at every check.
    c.cacheable = c.parent ? above == t.parent() : (t.parent() == rootTransform);

    Rect p = out.root.rect;
    Affine2 parentToRoot;
    if (c.parent) {
        const Layout& pl = c.parent->layout();
        c.parentVersion = c.parent->cache_->version;
        p = pl.rect;
        parentToRoot = pl.toRoot;
    }
    // Parent {-200, -100, 400, 200}, anchors (0, 0) to (1, 0), pivot (0.5, 0), sizeDelta (-20,
    // 50), anchoredPosition (0, 10): the span is (400, 0), the size (380, 50), the pivot lands at
    // (0, -90) and the rectangle is {-190, 0, 380, 50}.
    Vec2 aMin = p.min() + mul(p.size(), anchorMin);
    Vec2 aMax = p.min() + mul(p.size(), anchorMax);
    Vec2 span = aMax - aMin;
    Vec2 size = span + sizeDelta;
    Vec2 pivotPos = aMin + mul(span, pivot) + anchoredPosition;
    Affine2 local = rotationScale(t);
    local.tx = pivotPos.x;
    local.ty = pivotPos.y;
    out.parentToRoot = parentToRoot;
    out.localPivot = pivotPos;
    out.toRoot = parentToRoot.then(local);
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    return layout().rect;
}

void RectTransform::setSize(Vec2 size) {
    // With an anchor span of 400 and sizeDelta -20 the width is 380; asking for 300 adds -80, and
    // 400 - 100 gives 300.
    Vec2 current = rect().size();
    sizeDelta += size - current;
}

Vec2 RectTransform::localPivotPosition() const {
    return layout().localPivot;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Layout& l = layout();
    const Mat4 toWorld = l.root.world ? toWorldOf(l.root) : Mat4{};
    Rect r = l.rect;
    Vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[size_t(i)] = rootToWorld(l.root, toWorld, l.toRoot.apply(local[i]));
    return out;
}

bool RectTransform::screenCorners(std::array<Vec2, 4>& out) const {
    const Layout& l = layout();
    Rect r = l.rect;
    Vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    Camera* cam = l.root.world ? cameraOf(l.root) : nullptr;
    if (l.root.world && !cam) return false;
    const Mat4 toWorld = l.root.world ? toWorldOf(l.root) : Mat4{};
    for (int i = 0; i < 4; ++i) {
        Vec3 w = rootToWorld(l.root, toWorld, l.toRoot.apply(local[i]));
        if (cam) {
            Vec3 s = cam->worldToScreenPoint(w);
            // A point behind the camera would project mirrored, so the whole quad is refused; out
            // may already hold some corners.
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
    return screenCorners(c) && quadContains(c, p);
}

bool RectTransform::quadContains(const std::array<Vec2, 4>& c, Vec2 p) {
    bool anyPos = false, anyNeg = false;
    for (size_t i = 0; i < 4; ++i) {
        // The sign tells which side of the edge p is on. Zero sets neither flag, so points on the
        // border count as inside.
        float s = cross2(c[(i + 1) % 4] - c[i], p - c[i]);
        anyPos |= s > 0;
        anyNeg |= s < 0;
    }
    // Twice the signed area, from the diagonals. An element shrunk to a point gives zero at every
    // edge and would otherwise contain every point.
    float area = cross2(c[2] - c[0], c[3] - c[1]);
    return area != 0 && !(anyPos && anyNeg);
}

Vec3 RectTransform::worldPosition() const {
    const Layout& l = layout();
    return rootToWorld(l.root, l.root.world ? toWorldOf(l.root) : Mat4{}, l.toRoot.apply(Vec2{}));
}

void RectTransform::setWorldPosition(Vec3 world) {
    const Layout& l = layout();
    Vec2 inRoot;
    Affine2 inv;
    if (!worldToRoot(l.root, world, inRoot) || !l.parentToRoot.inverse(inv)) return;
    // Only the difference is added, measured in the parent's space, so anchors and pivot stay as
    // they are. From localPivot (0, -90) to (30, -90) the move is (30, 0).
    anchoredPosition += inv.apply(inRoot) - l.localPivot;
}

Vec2 RectTransform::screenPosition() const {
    const Layout& l = layout();
    if (!l.root.world) return l.root.toPixels.apply(l.toRoot.apply(Vec2{}));
    Vec3 w = rootToWorld(l.root, toWorldOf(l.root), l.toRoot.apply(Vec2{}));
    Camera* cam = cameraOf(l.root);
    return cam ? cam->worldToScreenPoint(w).xy() : Vec2{};
}

void RectTransform::setScreenPosition(Vec2 screen) {
    const Layout& l = layout();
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
    // The ray runs along the canvas plane and meets it nowhere, or too far off to use.
    if (std::fabs(den) < 1e-6f) return;
    setWorldPosition(ray.point(dot(ct.position() - ray.origin, n) / den));
}

Canvas* RectTransform::canvas() const {
    return layout().root.canvas;
}

// RectTransform is tested before Canvas, so a canvas's own element is returned and a canvas
// without one ends the walk.
RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (RectTransform* r = t->object().getComponent<RectTransform>()) return r;
        if (t->object().getComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

}  // namespace eng
