/*
 * Arranges the active direct children of an object in a row, a column or a grid inside its padded
 * rectangle, and keeps a registry of the live groups. apply gathers the children, measures the
 * block they form, aligns it in the free room, then writes each child's anchors, size and
 * position.
 */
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
    // y counts down from the top while anchored positions count up, hence the minus. A 100 by 40
    // child with pivot (0.5, 0.5) placed at (10, 20) gets (60, -40).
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
    std::vector<RectTransform*>& laid = laid_;
    laid.clear();
    for (Transform* t : transform().children()) {
        SceneObject& o = t->object();
        if (!o.activeSelf()) continue;
        if (RectTransform* child = o.getComponent<RectTransform>()) laid.push_back(child);
    }
    const Vec2 room = self->size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
    const int n = int(laid.size());
    int cols = std::max(1, columns);
    // n columns have only n - 1 gaps, so one spacing is added to the room before dividing: 320
    // wide with cells of 100 and spacing 10 gives 330.01 / 110, so 3 columns.
    if (kind == Kind::Grid && columns <= 0 && cellSize.x + spacing.x > 0) {
        // A little slack, so a width that fits a column exactly is not lost to rounding.
        const float fit = (room.x + spacing.x + 0.01f) / (cellSize.x + spacing.x);
        cols = std::max(1, int(std::floor(fit)));
    }

    // The block's size, then its top-left corner in the free room.
    Vec2 block;
    if (kind == Kind::Grid) {
        // Rows round up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows. Without children both
        // counts are 0 and so is the block.
        const int used = std::min(n, cols), rows = (n + cols - 1) / cols;
        block = {float(used) * cellSize.x + float(std::max(used - 1, 0)) * spacing.x,
                 float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y};
    } else {
        for (RectTransform* child : laid) {
            const Vec2 size = child->size();
            if (kind == Kind::Horizontal)
                block = {block.x + size.x, std::max(block.y, size.y)};
            else
                block = {std::max(block.x, size.x), block.y + size.y};
        }
        const float gaps = float(std::max(n - 1, 0));
        if (kind == Kind::Horizontal)
            block.x += gaps * spacing.x;
        else
            block.y += gaps * spacing.y;
    }
    // Negative when the block is larger than the room; a centred block then overhangs both sides
    // equally.
    Vec2 free = room - block;
    // Only when the vertical anchors meet is sizeDelta.y the height itself. The height now fits
    // the block, so no free room is left to align in.
    if (fitHeight && self->anchorMin.y == self->anchorMax.y) {
        self->sizeDelta.y = block.y + padding.top + padding.bottom;
        free.y = 0;
    }
    const float left = padding.left + free.x * childAlignment.x;
    const float top = padding.top + free.y * (1 - childAlignment.y);

    float x = left, y = top;
    for (int index = 0; index < n; ++index) {
        RectTransform& child = *laid[size_t(index)];
        switch (kind) {
            case Kind::Horizontal: {
                const Vec2 size = child.size();
                // Each child is also aligned across the row: in a block 50 high, a child of 30 at
                // alignment 0.5 sits 10 below the top.
                place(child, x, top + (block.y - size.y) * (1 - childAlignment.y), size);
                x += size.x + spacing.x;
                break;
            }
            case Kind::Vertical: {
                const Vec2 size = child.size();
                place(child, left + (block.x - size.x) * childAlignment.x, y, size);
                y += size.y + spacing.y;
                break;
            }
            case Kind::Grid: {
                const int col = index % cols, row = index / cols;
                // Fills row by row: with 3 columns, index 4 lands in column 1, row 1. cellSize
                // replaces the child's own size.
                place(child, left + float(col) * (cellSize.x + spacing.x),
                      top + float(row) * (cellSize.y + spacing.y), cellSize);
                break;
            }
        }
    }
}

}  // namespace eng
