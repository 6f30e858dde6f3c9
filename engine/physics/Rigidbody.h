// Rigidbody: makes its object (and the solid colliders below it, down to the next Rigidbody) one simulated
// body. The body's origin is its object's position and serves as the centre of mass.
//
// Each physics step, in order: forces added since the previous step change the velocity and are cleared; drag
// scales it, v <- v * max(0, 1 - drag * dt) (the same law for angularDrag); gravity and contacts follow; the
// new pose is written back to the transform. A transform written by game code teleports the body before the
// next step and keeps its velocity. A body under another body rides along with that body's motion on top of
// its own. Bodies never sleep.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Physics;
namespace detail {
class BulletWorld;
struct BodyRecord;
}  // namespace detail

enum class ForceMode {
    Force,           // mass-aware, over the step: dv = F / m * dt
    Acceleration,    // mass ignored, over the step: dv = a * dt
    Impulse,         // mass-aware, at once: dv = J / m
    VelocityChange,  // mass ignored, at once: dv = v
};

// Freezes in world axes; combine with |.
enum Constraint : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);  // kept above a tiny minimum

    // Read and set at once; pending forces do not show before the step that applies them.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void setAngularVelocity(Vec3 w);

    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    // Top speed: what a step's forces and impulses add never takes the body faster. 0 or less: no limit.
    float maxLinearVelocity() const { return maxLinearVelocity_; }
    void setMaxLinearVelocity(float speed) { maxLinearVelocity_ = speed > 0 ? speed : kNoLimit; }

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Kinematic: moved only through its transform; pushes dynamic bodies, ignores forces and gravity.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    // Off: no contacts and no trigger events for any collider of the body.
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);
    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t freeze);
    // Stored for a renderer that draws between steps; the simulation ignores it.
    bool interpolation() const { return interpolation_; }
    void setInterpolation(bool on) { interpolation_ = on; }

    // Accumulate until the next physics step (from frame hooks as well as physics hooks), then cleared.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A force at a world point also turns the body about its origin. For the mass-ignoring modes the turn is
    // that of the matching impulse (mass times the change).
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    friend class detail::BulletWorld;
    void changed(bool structure);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    float maxLinearVelocity_ = kNoLimit;
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool detectCollisions_ = true;
    bool interpolation_ = false;
    uint32_t constraints_ = kFreezeNone;

    // Pending until the next step.
    Vec3 force_{}, acceleration_{}, impulse_{}, velocityChange_{};
    Vec3 torque_{}, angularImpulse_{};
    bool velocitySet_ = false, angularVelocitySet_ = false;

    Physics* physics_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace eng
