/*
 * Forwards queries, stepping and counts to the BulletWorld it owns, and manages the registration
 * of colliders and bodies. Each registered component holds a back pointer to its Physics and a
 * record from the world; add sets both, remove clears both, and changed uses the record.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletWorld.h"

namespace eng {

Physics::Physics(PhysicsSettings settings) : world_(std::make_unique<detail::BulletWorld>(settings)) {}

Physics::~Physics() = default;

// The first caller creates the system with default arguments if the engine has none.
Physics& Physics::of(Engine& engine) {
    if (Physics* p = engine.findSystem<Physics>()) return *p;
    return engine.addSystem<Physics>();
}

Vec3 Physics::gravity() const {
    return world_->gravity();
}
void Physics::setGravity(Vec3 g) {
    world_->setGravity(g);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
    return world_->raycast(ray, hit, maxDistance, layerMask, triggers);
}

void Physics::syncTransforms() {
    world_->sync();
}
void Physics::step(float dt) {
    world_->step(dt);
}
int Physics::bodyCount() const {
    return world_->bodyCount();
}
int Physics::colliderCount() const {
    return world_->colliderCount();
}
int Physics::cachedMeshCount() const {
    return world_->cachedMeshCount();
}

void Physics::add(Collider& c) {
    // A repeated add keeps the existing record instead of making a second one.
    if (c.physics_ == this && c.record_) return;
    // A component belongs to one Physics at a time, so it leaves the old one before its pointers
    // are overwritten.
    if (c.physics_) c.physics_->remove(c);
    c.physics_ = this;
    c.record_ = world_->add(c);
}

void Physics::remove(Collider& c) {
    // Removing twice, or from another Physics, does nothing.
    if (c.physics_ != this) return;
    world_->remove(c.record_);
    c.physics_ = nullptr;
    c.record_ = nullptr;
}

void Physics::changed(Collider& c) {
    if (c.physics_ == this) world_->changed(c.record_);
}

void Physics::add(Rigidbody& b) {
    if (b.physics_ == this && b.record_) return;
    if (b.physics_) b.physics_->remove(b);
    b.physics_ = this;
    b.record_ = world_->add(b);
}

void Physics::remove(Rigidbody& b) {
    if (b.physics_ != this) return;
    world_->remove(b.record_);
    b.physics_ = nullptr;
    b.record_ = nullptr;
}

void Physics::changed(Rigidbody& b, bool structure) {
    // Changes to a body that is not registered here are ignored.
    if (b.physics_ == this) world_->changed(b.record_, structure);
}

}  // namespace eng
