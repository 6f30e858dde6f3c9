// Overlap tests between primitive shapes placed in the world. Internal to engine/physics: trigger pairs only
// need a yes or no, which these answer far cheaper than Bullet's contact generation. Touching counts.
#pragma once

#include "engine/core/Math.h"

namespace eng::detail {

// Every field is set by whoever places the shape (no initialisers: these live in small arrays on hot paths).
struct PlacedShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind;
    Vec3 center;
    Vec3 axes[3];       // the shape's local x, y, z in the world, unit length
    Vec3 halfExtents;   // box
    float radius;       // sphere, capsule
    float halfSegment;  // capsule: half the distance between the cap centres
    int axis;           // capsule
};

// False when the pair is one these tests do not cover (a capsule against a box).
bool overlapKnown(const PlacedShape& a, const PlacedShape& b);
// Only for pairs overlapKnown accepts.
bool overlaps(const PlacedShape& a, const PlacedShape& b);

}  // namespace eng::detail
