/*
 * Gives a renderer its private material copy on demand and discards it on reassignment.
 */
#include "engine/render/Renderer.h"

namespace eng {

Renderer::Renderer(std::string shapeId, Material* shared) : shape(std::move(shapeId)), shared_(shared) {}

void Renderer::setSharedMaterial(Material* material) {
    shared_ = material;
    // References obtained earlier from material() dangle after this.
    instance_.reset();
}

Material& Renderer::material() {
    if (!instance_) {
        Material* source = shared_.get();
        // Without a live shared material, a plain one stands in.
        instance_ = source ? std::make_unique<Material>(*source) : std::make_unique<Material>("Default");
        instance_->name += " (Instance)";
    }
    return *instance_;
}

}  // namespace eng
