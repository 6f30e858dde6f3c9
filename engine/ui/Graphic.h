// Graphic: something drawn on a canvas (an image or a text), with a colour whose alpha fades it, and whether
// it catches touches. Placed by the RectTransform on its object (or the nearest one above it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // The colour's alpha times every enclosing canvas group's.
    float effectiveAlpha() const;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the root canvas above it
};

}  // namespace eng
