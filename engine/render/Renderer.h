// Renderer: something the scene draws, as data for a later renderer: a shape, its size and its material.
// The enabled flag decides whether it is drawn; the object's layer is matched against camera culling masks.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/RenderMesh.h"

namespace eng {

class Renderer : public Component {
public:
    std::string shape = "box";  // "box", "sphere", "cylinder" or "mesh:<name>"
    Vec3 size{1, 1, 1};         // local extents of the shape before the transform's scale
    // Set: drawn instead of the shape, in the object's space (size still scales it).
    std::shared_ptr<const RenderMesh> mesh;

    Renderer() = default;
    explicit Renderer(std::string shapeId, Material* shared = nullptr);

    // The material as assigned; null when none is, or when its owner destroyed it.
    Material* sharedMaterial() const { return shared_.get(); }
    // Assigning drops this renderer's own instance: the new material is drawn as it is.
    void setSharedMaterial(Material* material);
    void setMaterial(Material* material) { setSharedMaterial(material); }

    // This renderer's own copy of the shared material, made on the first call and drawn from then on.
    Material& material();
    bool hasOwnMaterial() const { return instance_ != nullptr; }
    // What a renderer should draw: the own instance if made, else the shared material (may be null).
    Material* drawnMaterial() const { return instance_ ? instance_.get() : shared_.get(); }

private:
    Ref<Material> shared_;
    std::unique_ptr<Material> instance_;
};

}  // namespace eng
