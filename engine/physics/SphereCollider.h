// SphereCollider: a sphere around center; the radius scales with the largest axis of the object's scale.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    explicit SphereCollider(float radius, Vec3 center = {})
        : Collider(Shape::Sphere), center_(center), radius_(radius) {}

    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    float radius() const { return radius_; }
    void setRadius(float r);

    Bounds bounds() const override;

private:
    Vec3 center_{};
    float radius_ = 0.5f;
};

}  // namespace eng
