// BoxCollider: a box of the given size around center, both in the object's local space (scaled with it).
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(Vec3 size, Vec3 center = {}) : Collider(Shape::Box), center_(center), size_(size) {}

    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

    Bounds bounds() const override;

private:
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

}  // namespace eng
