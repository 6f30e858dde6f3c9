/*
 * Registers the collider with the physics world while it is enabled and passes shape changes on;
 * physics_ is null while unregistered, which makes removal and change notices do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::~Collider() {
    if (physics_) physics_->remove(*this);
}

void Collider::setTrigger(bool trigger) {
    // Setting the same value again skips the change notice.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return object().getComponentInParent<Rigidbody>(true);
}

void Collider::onEnable() {
    Physics::of(world().engine()).add(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->remove(*this);
}

void Collider::shapeChanged() {
    if (physics_) physics_->changed(*this);
}

}  // namespace eng
