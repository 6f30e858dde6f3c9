// MeshCollider: a static triangle mesh (a slope, a track) in the object's local space. Static only: under a
// Rigidbody it is not part of the body but stays a static shape that follows its transform.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace eng {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Shape::Mesh) {}
    explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh)
        : Collider(Shape::Mesh), mesh_(std::move(mesh)) {}

    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const TriangleMesh> mesh);

    Bounds bounds() const override;

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace eng
