#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
std::vector<Canvas*>& liveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

// Elements keep the canvas they were laid out in: a canvas coming or going makes them look again.
Canvas::Canvas() {
    liveCanvases().push_back(this);
    RectTransform::hierarchyEdited();
}
Canvas::~Canvas() {
    std::erase(liveCanvases(), this);
    RectTransform::hierarchyEdited();
}
const std::vector<Canvas*>& Canvas::all() {
    return liveCanvases();
}

float Canvas::effectiveScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return scaleFactor;
    // Blended in log space, so a screen twice as wide and half as tall keeps scale 1 at match 0.5.
    float w = std::log2(float(Screen::width()) / referenceResolution.x);
    float h = std::log2(float(Screen::height()) / referenceResolution.y);
    return std::exp2(lerp(w, h, matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->object().getComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->object().getComponent<Canvas>()) root = c;
    return root;
}

Camera* Canvas::eventCamera() const {
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

}  // namespace eng
