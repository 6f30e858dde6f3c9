// LayoutGroup: places the active children of its object in sibling order, from the top-left corner of its
// rectangle: in a row, in a column or in a grid of equal cells (rows filled left to right). Children are
// anchored to that corner; a grid also sets their size to the cell. UiSystem applies every layout once a
// frame after the late hooks; apply() does it at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class LayoutGroup : public Component {
public:
    enum class Kind { Horizontal, Vertical, Grid };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Kind kind = Kind::Vertical;
    Padding padding;
    Vec2 spacing;             // between children: x in rows and grids, y in columns and grids
    Vec2 cellSize{100, 100};  // grids
    int columns = 0;          // grids: 0 fits as many as the width allows

    LayoutGroup();
    explicit LayoutGroup(Kind k) : LayoutGroup() { kind = k; }
    ~LayoutGroup() override;

    void apply();
    // Every live layout group, in creation order.
    static const std::vector<LayoutGroup*>& all();
};

}  // namespace eng
