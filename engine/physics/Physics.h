// Physics: the rigid-body world of an Engine, run on Bullet behind this header. Register it with
// engine.addSystem<Physics>() (Physics::of adds one on first use otherwise); every Rigidbody and Collider of
// the engine's world joins it while active and enabled.
//
// Each physics step of the frame loop (after every onFixedUpdate): transform writes and structural changes
// made since the previous step reach the bodies, pending forces and drag apply, Bullet advances one sub-step
// of exactly dt, poses are written back, then trigger enter/stay/exit go out. Deterministic for equal inputs:
// fixed step, one sub-step, insertion order kept, no sleeping.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;
class Engine;
class Rigidbody;
namespace detail {
class BulletWorld;
}

struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};
    int solverIterations = 6;
    // A group of touching bodies stops iterating once a pass changes the impulses by less than this (the sum
    // of squares); bodies resting on their own then cost a pass or two.
    float solverResidual = 1e-6f;
    float friction = 0.6f;  // of a touching pair
};

class Physics : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(PhysicsSettings settings = {});
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The engine's Physics; registers one when there is none yet.
    static Physics& of(Engine& engine);

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // Closest hit along the ray within maxDistance, among colliders on layers in layerMask. Rays starting
    // inside a shape do not hit that shape. Sees transform writes made since the last step.
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = Layers::kEverything, QueryTriggers triggers = QueryTriggers::Collide);
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = Layers::kEverything, QueryTriggers triggers = QueryTriggers::Collide) {
        return raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
    }

    // Pushes pending transform writes and structural changes to the simulation now.
    void syncTransforms();
    // One step of dt outside the frame loop (the frame loop calls it from physicsStep).
    void step(float dt);

    int bodyCount() const;        // live bodies in the simulation after the last sync
    int colliderCount() const;    // live colliders after the last sync
    int cachedMeshCount() const;  // triangle meshes built for the simulation and still in use

    void physicsStep(float dt) override { step(dt); }

private:
    friend class Collider;
    friend class Rigidbody;
    void add(Collider& c);
    void remove(Collider& c);
    void changed(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void changed(Rigidbody& b, bool structure);

    std::unique_ptr<detail::BulletWorld> world_;
};

}  // namespace eng
