/*
 * Keeps a body's settings, velocities and pending forces on the component, where game code can
 * read and set them at once. Setters store the value and report it through changed(), which does
 * nothing while no Physics is attached, so values set before onEnable wait in the fields until the
 * body is built. Forces just add up here; BulletWorld::applyForces consumes and clears them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace eng {

Rigidbody::~Rigidbody() {
    if (physics_) physics_->remove(*this);
}

void Rigidbody::changed(bool structure) {
    if (physics_) physics_->changed(*this, structure);
}

void Rigidbody::setMass(float mass) {
    // A zero, negative or NaN mass fails the comparison and becomes 1e-7, which keeps the 1 / mass
    // in applyForces finite.
    mass_ = mass > 1e-7f ? mass : 1e-7f;
    changed(false);
}

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    // Tells pushProps to overwrite the simulated velocity; without the flag, a change of mass,
    // say, leaves it alone.
    velocitySet_ = true;
    changed(false);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
    changed(false);
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    changed(false);
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    // Structural, because the collision flags are set in rebuildBody while the body is out of the
    // Bullet world.
    changed(true);
}

void Rigidbody::setDetectCollisions(bool on) {
    if (detectCollisions_ == on) return;
    detectCollisions_ = on;
    changed(true);
}

void Rigidbody::setConstraints(uint32_t freeze) {
    freeze &= kFreezeAll;
    if (constraints_ == freeze) return;
    constraints_ = freeze;
    changed(false);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            torque_ += torque * mass_;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularImpulse_ += torque * mass_;
            break;
    }
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    addForce(force, mode);
    addTorque(cross(worldPoint - transform().position(), force), mode);
}

void Rigidbody::onEnable() {
    Physics::of(world().engine()).add(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->remove(*this);
}

}  // namespace eng
