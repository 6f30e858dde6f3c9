// LayoutGroup: places the active children of its object in sibling order inside its rectangle less the
// padding: in a row, in a column or in a grid of equal cells (rows filled left to right). The laid-out block
// sits in the free room by childAlignment (x: 0 left, 0.5 centre, 1 right; y: 1 top, 0 bottom), and in a row
// or a column each child sits across the block the same way. Children are anchored to the top-left corner;
// a grid also sets their size to the cell. With fitHeight the group's own height follows the block (when its
// anchors do not stretch it). UiSystem applies every layout once a frame after the late hooks; apply() does
// it at once.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform;

class LayoutGroup : public Component {
public:
    enum class Kind { Horizontal, Vertical, Grid };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;

        template <class V>
        void fields(V& v) {
            v("left", left);
            v("right", right);
            v("top", top);
            v("bottom", bottom);
        }
    };

    Kind kind = Kind::Vertical;
    Padding padding;
    Vec2 spacing;               // between children: x in rows and grids, y in columns and grids
    Vec2 cellSize{100, 100};    // grids
    int columns = 0;            // grids: 0 fits as many as the width allows
    Vec2 childAlignment{0, 1};  // the block's place in the free room; top-left by default
    bool fitHeight = false;     // the group's height becomes the block's plus the padding

    LayoutGroup();
    explicit LayoutGroup(Kind k) : LayoutGroup() { kind = k; }
    ~LayoutGroup() override;

    void apply();
    // Every live layout group, in creation order.
    static const std::vector<LayoutGroup*>& all();

private:
    std::vector<RectTransform*> laid_;  // kept between frames: apply runs every frame
};

inline constexpr std::array<std::string_view, 3> kLayoutKindNames{"Horizontal", "Vertical", "Grid"};
constexpr std::span<const std::string_view> enumNames(LayoutGroup::Kind) {
    return kLayoutKindNames;
}

}  // namespace eng
