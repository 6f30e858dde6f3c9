/*
 * Combines a graphic's own colour alpha with that of its groups, and finds its rectangle and
 * canvas by looking up the hierarchy.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float Graphic::effectiveAlpha() const {
    return color.a * CanvasGroup::alphaAt(object());
}

RectTransform* Graphic::rectTransform() const {
    return object().getComponentInParent<RectTransform>(true);
}

Canvas* Graphic::canvas() const {
    RectTransform* r = rectTransform();
    // Without a rectangle there is no canvas, so callers must expect null.
    return r ? r->canvas() : nullptr;
}

}  // namespace eng
