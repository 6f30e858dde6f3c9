// PageScroller: a list that snaps to one page at a time; the pages are the children of its content (its own
// object when no content is set), in sibling order. A swipe along the axis turns one page; goToPage jumps.
// Content is moved so the current page sits where the first page sat when the scroller was first used.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class RectTransform;
class Transform;

class PageScroller : public Component {
public:
    bool vertical = true;
    float swipeThreshold = 50;  // pixels along the axis for a release to turn a page
    Ref<RectTransform> content;
    Event<int> onPageChanged;  // the new page, after any change

    int pageCount() const;
    int currentPage() const { return current_; }
    void goToPage(int page);  // clamped to the pages there are
    void nextPage() { goToPage(current_ + 1); }
    void previousPage() { goToPage(current_ - 1); }
    // A drag by delta pixels that ended: a page forward for a swipe up (vertical) or left (horizontal).
    void swipe(Vec2 delta);

private:
    Transform& pagesParent() const;
    Vec2 offsetOf(int page) const;  // page's place in the content relative to page 0, along the axis

    int current_ = 0;
    std::optional<Vec2> origin_;  // content's anchoredPosition showing page 0
};

}  // namespace eng
