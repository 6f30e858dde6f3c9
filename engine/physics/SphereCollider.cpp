/*
 * Stores the sphere's centre and radius, reports each change of shape, and computes its world box.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

void SphereCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

Bounds SphereCollider::bounds() const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    float r = std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return {t.transformPoint(center_), {r, r, r}};
}

}  // namespace eng
