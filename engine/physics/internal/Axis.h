// A vector's coordinate by axis number (0 x, 1 y, 2 z), for the shape code that loops over the axes.
#pragma once

#include "engine/core/Math.h"

namespace eng::detail {

inline float component(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

}  // namespace eng::detail
