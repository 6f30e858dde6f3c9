/*
 * Turns pages by shifting the content by the distance between the first page's pivot and the
 * target's, with swipes and the next and previous calls all ending in goToPage.
 */
#include "engine/ui/PageScroller.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Transform& PageScroller::pagesParent() const {
    RectTransform* c = content.get();
    return c ? c->transform() : transform();
}

int PageScroller::pageCount() const {
    return int(pagesParent().childCount());
}

Vec2 PageScroller::offsetOf(int page) const {
    RectTransform* c = content.get();
    if (!c || page <= 0 || size_t(page) >= c->transform().childCount()) return {};
    RectTransform* first = c->transform().child(0).object().getComponent<RectTransform>();
    RectTransform* target = c->transform().child(size_t(page)).object().getComponent<RectTransform>();
    if (!first || !target) return {};
    Vec2 offset = target->localPivotPosition() - first->localPivotPosition();
    return vertical ? Vec2{0, offset.y} : Vec2{offset.x, 0};
}

void PageScroller::goToPage(int page) {
    int count = pageCount();
    if (count == 0) return;
    page = clamp(page, 0, count - 1);
    if (RectTransform* c = content.get()) {
        // Taken once, on the first move, so later positions are computed from a fixed origin and
        // errors do not add up. With the origin at y 0 and page 2 at offset -1600, the content
        // goes to y 1600.
        if (!origin_) origin_ = c->anchoredPosition + offsetOf(current_);
        c->anchoredPosition = *origin_ - offsetOf(page);
    }
    if (page == current_) return;
    current_ = page;
    onPageChanged.raise(current_);
}

void PageScroller::swipe(Vec2 delta) {
    float d = vertical ? delta.y : -delta.x;
    if (d >= swipeThreshold)
        nextPage();
    else if (d <= -swipeThreshold)
        previousPage();
}

}  // namespace eng
