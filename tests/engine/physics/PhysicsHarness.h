// Small helpers for the physics tests: a headless engine with Physics registered, and builders for bodies and
// static shapes. Frames last one physics step unless a test asks otherwise.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng::test {

class PhysicsHarness {
public:
    explicit PhysicsHarness(float frameDelta = 0.02f, PhysicsSettings settings = {})
        : headless_({}, frameDelta), physics_(headless_.engine().addSystem<Physics>(settings)) {}

    Headless& headless() { return headless_; }
    Engine& engine() { return headless_.engine(); }
    World& world() { return headless_.world(); }
    Physics& physics() { return physics_; }
    void frames(int n) { headless_.frames(n); }

    SceneObject& object(const std::string& name, Vec3 position = {}, Transform* parent = nullptr) {
        SceneObject& o = world().createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    SceneObject& staticBox(const std::string& name, Vec3 center, Vec3 size, bool trigger = false) {
        SceneObject& o = object(name, center);
        o.addComponent<BoxCollider>(size).setTrigger(trigger);
        return o;
    }
    Rigidbody& bodyBox(const std::string& name, Vec3 center, Vec3 size, float mass = 1) {
        SceneObject& o = object(name, center);
        o.addComponent<BoxCollider>(size);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setMass(mass);
        return rb;
    }
    Rigidbody& bodySphere(const std::string& name, Vec3 center, float radius, float mass = 1) {
        SceneObject& o = object(name, center);
        o.addComponent<SphereCollider>(radius);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setMass(mass);
        return rb;
    }
    // A floor with walls of the given height around an inner area of size x by z; the floor's top is at y =
    // 0.
    void walledBox(float sizeX, float sizeZ, float wallHeight, float thickness = 1) {
        staticBox("Floor", {0, -thickness / 2, 0}, {sizeX + 2 * thickness, thickness, sizeZ + 2 * thickness});
        float hx = sizeX / 2 + thickness / 2, hz = sizeZ / 2 + thickness / 2, y = wallHeight / 2;
        staticBox("WallLeft", {-hx, y, 0}, {thickness, wallHeight, sizeZ + 2 * thickness});
        staticBox("WallRight", {hx, y, 0}, {thickness, wallHeight, sizeZ + 2 * thickness});
        staticBox("WallBack", {0, y, -hz}, {sizeX, wallHeight, thickness});
        staticBox("WallFront", {0, y, hz}, {sizeX, wallHeight, thickness});
    }

private:
    Headless headless_;
    Physics& physics_;
};

// Records the trigger hooks a component receives, as "enter:Other" lines.
class TriggerLog : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::string prefix;
    void onTriggerEnter(Collider& other) override { add("enter", other); }
    void onTriggerStay(Collider& other) override { add("stay", other); }
    void onTriggerExit(Collider& other) override { add("exit", other); }

private:
    void add(const char* kind, Collider& other) {
        if (lines) lines->push_back(prefix + kind + ":" + other.object().name());
    }
};

}  // namespace eng::test
