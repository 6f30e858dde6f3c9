#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

void BoxCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    shapeChanged();
}

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    Vec3 c = t.transformPoint(center_);
    // Half extents of the box as it lies in the world: each local half axis projected onto the world axes.
    Vec3 h = size_ * 0.5f;
    Vec3 ax = t.transformVector({h.x, 0, 0});
    Vec3 ay = t.transformVector({0, h.y, 0});
    Vec3 az = t.transformVector({0, 0, h.z});
    Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
           std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
           std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return {c, e};
}

}  // namespace eng
