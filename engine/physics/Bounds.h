// Bounds: an axis-aligned box in world space, as colliders report it.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

// Stores a box as center and half size, and derives its corners whenever a test or a growth step
// needs them.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    // Corners at 1 and 5 on an axis give center 3 and extent 2.
    static Bounds fromMinMax(Vec3 mn, Vec3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool contains(Vec3 p) const {
        Vec3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    bool intersects(const Bounds& o) const {
        Vec3 a = min(), b = max(), c = o.min(), d = o.max();
        // Boxes overlap only if their ranges meet on all three axes; touching faces count.
        return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y && a.z <= d.z && c.z <= b.z;
    }
    // The current box always stays inside the result, even at zero size, so start from a first
    // real point.
    void encapsulate(Vec3 p) {
        Vec3 a = min(), b = max();
        *this = fromMinMax({std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)},
                           {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)});
    }
};

}  // namespace eng
