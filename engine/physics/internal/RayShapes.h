// Ray tests against primitive shapes in the shape's own frame (centred on it, unscaled dimensions). Internal
// to engine/physics; exact, and cheaper than Bullet's general convex casts. A ray that starts inside misses.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace eng::detail {

struct ShapeHit {
    float distance;
    Vec3 normal;  // in the shape's frame
};

// dir must be unit length; hits beyond maxDistance are misses.
std::optional<ShapeHit> rayBox(Vec3 origin, Vec3 dir, Vec3 halfExtents, float maxDistance);
std::optional<ShapeHit> raySphere(Vec3 origin, Vec3 dir, float radius, float maxDistance);
// Capsule along axis (0, 1, 2): a segment of half length halfSegment, swept by radius.
std::optional<ShapeHit> rayCapsule(Vec3 origin, Vec3 dir, float radius, float halfSegment, int axis,
                                   float maxDistance);

}  // namespace eng::detail
