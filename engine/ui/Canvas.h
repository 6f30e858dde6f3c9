// Canvas: the root of a piece of interface. Overlay canvases cover the screen in pixels (divided by the scale
// factor, so content authored for a reference resolution keeps its proportions); world canvases are flat
// panels placed in the scene by their object's transform, sized by their RectTransform.
// Draw order: world canvases, then overlay canvases, each by sort order, then creation order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Camera;

class Canvas : public Component {
public:
    enum class Mode { Overlay, World };

    Mode mode = Mode::Overlay;
    float scaleFactor = 1;         // canvas units to pixels (overlay)
    Vec2 referenceResolution{};    // non-zero: the scale follows the screen instead of scaleFactor
    float matchWidthOrHeight = 0;  // 0 matches the reference width, 1 its height, between blends
    int sortOrder = 0;
    Ref<Camera> worldCamera;  // world canvases: the camera touches go through; Camera::main() when empty

    Canvas();
    ~Canvas() override;

    float effectiveScaleFactor() const;
    bool isRootCanvas() const;  // no canvas above it; nested canvases draw as part of their root
    Canvas* rootCanvas();
    Camera* eventCamera() const;

    // Every live canvas, in creation order.
    static const std::vector<Canvas*>& all();
};

}  // namespace eng
