/*
 * Hides a graphic by walking up its ancestors and testing its screen middle against each active
 * mask's rectangle, stopping at the first miss.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool RectMask::clips(const Graphic& graphic) {
    // The walk starts at the parent, so a mask on the graphic's own object does not clip it.
    const Transform* t = graphic.object().transform().parent();
    const RectTransform* own = graphic.rectTransform();
    if (!own) return false;
    bool centreKnown = false;
    Vec2 centre;
    for (; t; t = t->parent()) {
        const RectMask* mask = t->object().getComponent<RectMask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const RectTransform* window = t->object().getComponent<RectTransform>();
        if (!window) continue;
        // Computed once, and only when a mask is found.
        if (!centreKnown) {
            const Rect r = own->screenRect();
            centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            centreKnown = true;
        }
        if (!window->containsScreenPoint(centre)) return true;
    }
    return false;
}

}  // namespace eng
