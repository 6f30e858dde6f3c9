/*
 * Computes the world box of a capsule as a segment between its cap centers, widened by the radius;
 * setters report each change through shapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

void CapsuleCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

Bounds CapsuleCollider::bounds() const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    Vec3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    float sa[3] = {a.x, a.y, a.z};
    // The constructor stores the direction unclamped, so it is limited again before indexing.
    int axis = std::clamp(direction_, 0, 2);
    float r = std::fabs(radius_) * std::max(sa[(axis + 1) % 3], sa[(axis + 2) % 3]);
    // At unit scale, height 2 and radius 0.5 give 0.5; a height below twice the radius gives 0, a
    // sphere.
    float half = std::max(std::fabs(height_) * sa[axis] * 0.5f - r, 0.0f);
    Vec3 localAxis = axis == 0 ? Vec3{1, 0, 0} : (axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
    Vec3 c = t.transformPoint(center_);
    Vec3 d = t.rotation() * localAxis * half;
    Vec3 e{std::fabs(d.x) + r, std::fabs(d.y) + r, std::fabs(d.z) + r};
    return {c, e};
}

}  // namespace eng
