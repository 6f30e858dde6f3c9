/*
 * Holds a shared mesh and measures its world box by transforming every vertex on each call.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"

namespace eng {

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

Bounds MeshCollider::bounds() const {
    const Transform& t = transform();
    if (!mesh_ || mesh_->vertices.empty()) return {t.position(), {}};
    // Starting at a real vertex keeps the local origin from stretching the box.
    Bounds b{t.transformPoint(mesh_->vertices[0]), {}};
    for (Vec3 v : mesh_->vertices) b.encapsulate(t.transformPoint(v));
    return b;
}

}  // namespace eng
