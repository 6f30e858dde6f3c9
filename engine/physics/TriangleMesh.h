// TriangleMesh: vertices and triangle indices for a MeshCollider (a slope, a track). Shared between
// colliders; treat it as immutable once a collider uses it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    // A flat rectangle in the xz plane of the given size, centred on the origin, facing up.
    static TriangleMesh quad(float width, float length);
};

}  // namespace eng
