// ScrollRect: a scrolling list. Only its enabled flag matters to the game; a touch dragged across an enabled
// one scrolls the list instead of clicking the button it started on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class RectTransform;

class ScrollRect : public Component {
public:
    bool horizontal = false;
    bool vertical = true;
    Ref<RectTransform> content;
};

}  // namespace eng
