// CapsuleCollider: a capsule along one local axis (0 = x, 1 = y, 2 = z); height is end to end, caps included,
// never less than twice the radius. The axis scale stretches the height, the larger other one the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    CapsuleCollider(float radius, float height, int direction = 1, Vec3 center = {})
        : Collider(Shape::Capsule),
          center_(center),
          radius_(radius),
          height_(height),
          direction_(direction) {}

    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

    Bounds bounds() const override;

private:
    Vec3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
