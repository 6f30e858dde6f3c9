#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
std::vector<LayoutGroup*>& registry() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

// Anchors the child to the parent's top-left corner and puts its top-left corner at (x, -y) from it.
void place(RectTransform& child, float x, float y, Vec2 size) {
    child.anchorMin = child.anchorMax = Vec2{0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)};
}
}  // namespace

LayoutGroup::LayoutGroup() {
    registry().push_back(this);
}
LayoutGroup::~LayoutGroup() {
    std::erase(registry(), this);
}
const std::vector<LayoutGroup*>& LayoutGroup::all() {
    return registry();
}

void LayoutGroup::apply() {
    RectTransform* self = object().getComponent<RectTransform>();
    if (!self) return;
    float width = self->size().x;
    int cols = columns;
    if (kind == Kind::Grid && cols <= 0) {
        float room = width - padding.left - padding.right + spacing.x;
        cols = std::max(1, int(std::floor(room / (cellSize.x + spacing.x))));
    }
    float x = padding.left, y = padding.top;
    int index = 0;
    for (Transform* t : transform().children()) {
        SceneObject& o = t->object();
        if (!o.activeSelf()) continue;
        RectTransform* child = o.getComponent<RectTransform>();
        if (!child) continue;
        switch (kind) {
            case Kind::Horizontal: {
                Vec2 size = child->size();
                place(*child, x, padding.top, size);
                x += size.x + spacing.x;
                break;
            }
            case Kind::Vertical: {
                Vec2 size = child->size();
                place(*child, padding.left, y, size);
                y += size.y + spacing.y;
                break;
            }
            case Kind::Grid: {
                int col = index % cols, row = index / cols;
                place(*child, padding.left + float(col) * (cellSize.x + spacing.x),
                      padding.top + float(row) * (cellSize.y + spacing.y), cellSize);
                break;
            }
        }
        ++index;
    }
}

}  // namespace eng
