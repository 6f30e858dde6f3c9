// RectMask: clips its descendants to its own rectangle. An element whose middle lies outside the rectangle of
// any mask above it is neither drawn nor touched, so a page list shows only the page in its window and the
// pages scrolled away cannot take a tap meant for the world behind them.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class Graphic;

class RectMask : public Component {
public:
    // True when a mask above the graphic hides it.
    static bool clips(const Graphic& graphic);
};

}  // namespace eng
