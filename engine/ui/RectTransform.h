// RectTransform: an interface element's rectangle, laid out against its parent's rectangle up to the canvas.
// Anchors are fractions of the parent's rectangle; the pivot is a fraction of the element's own; sizes and
// positions are canvas units (overlay: pixels divided by the canvas scale factor). The object's Transform
// adds its local rotation about z and its scale (x, y) around the pivot; its position is not used: move
// elements through anchoredPosition or the setters below. World points of overlay elements are screen pixels
// (z 0), the same space as Camera::worldToScreenPoint.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;     // the pivot's offset from its anchor point
    Vec2 sizeDelta{100, 100};  // the size beyond the anchors' span: the size itself when the anchors meet
    Vec2 pivot{0.5f, 0.5f};

    RectTransform();
    RectTransform(Vec2 anchoredPos, Vec2 size);
    ~RectTransform() override;

    // In the element's own space (origin at the pivot): {-pivot.x * w, -pivot.y * h, w, h}.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    void setSize(Vec2 size);  // through sizeDelta, for the current anchors
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // The pivot in the parent element's own space.
    Vec2 localPivotPosition() const;

    // Corners bottom-left, top-left, top-right, bottom-right. World: pixels for overlay canvases, scene
    // coordinates for world canvases. Screen: pixels, world canvases seen through their event camera.
    std::array<Vec3, 4> worldCorners() const;
    // False when a world canvas has no camera or a corner lies behind it.
    bool screenCorners(std::array<Vec2, 4>& out) const;
    Rect screenRect() const;  // bounding box of the screen corners; empty when they cannot be had
    bool containsScreenPoint(Vec2 screen) const;
    // Inside a convex quad of screen corners: on the same side of every edge, either winding (mirrored
    // elements work); a degenerate quad contains nothing.
    static bool quadContains(const std::array<Vec2, 4>& corners, Vec2 p);

    Vec3 worldPosition() const;  // the pivot
    void setWorldPosition(Vec3 world);
    Vec2 screenPosition() const;
    void setScreenPosition(Vec2 screen);

    // The root canvas this element belongs to; null outside every canvas (then it is laid out on the screen
    // as if under an overlay canvas of scale 1).
    Canvas* canvas() const;
    RectTransform* parentRect() const;  // the nearest RectTransform above, within the canvas

    // While one is open, an element checked against its inputs once is trusted until the scope closes: for
    // a pass that reads many layouts and moves nothing (the interface drawing), so no element checks its
    // ancestors again. Scopes nest.
    class ReadOnlyScope {
    public:
        ReadOnlyScope();
        ~ReadOnlyScope();
        ReadOnlyScope(const ReadOnlyScope&) = delete;
        ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;
    };
    // Call when a RectTransform or Canvas comes or goes: cached parent and canvas pointers are dropped.
    static void hierarchyEdited();

    struct Layout;

private:
    struct Cache;
    // Laid out again only when the fields above, the transform's rotation, scale or parent, the parent's
    // layout, the canvas or the screen changed; the fields are compared, so every writer is covered.
    const Layout& layout() const;
    bool stillValid(Cache& c) const;
    void relayout(Cache& c) const;

    mutable std::unique_ptr<Cache> cache_;
};

}  // namespace eng
