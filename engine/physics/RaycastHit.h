// RaycastHit: what a ray cast found. QueryTriggers chooses whether trigger colliders can be hit.
#pragma once

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vec3 point;
    Vec3 normal;  // of the surface, facing the ray's origin
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;  // the collider's body, null for a static collider
};

}  // namespace eng
