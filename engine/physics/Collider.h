// Collider: the shape of an object for the physics world. Solid colliders on a Rigidbody's object and on its
// descendants (down to the next Rigidbody) form that body; solid colliders without a body are static. A
// trigger collider takes part in no contact; it reports overlaps instead.
//
// Trigger events: per collider pair, onTriggerEnter once, onTriggerStay every physics step while the pair
// overlaps, onTriggerExit once. A pair counts when one side is a trigger and at least one side belongs to a
// Rigidbody that detects collisions. Each side's event goes to the enabled components of the collider's
// object and, when different, of its body's object, with the other collider as the argument. Overlaps are
// taken from the step's contact pass, so they see the poses the step started from. Disabling, deactivating or
// destroying a collider (or its body) ends its pairs silently: neither side gets an exit.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace eng {

class Physics;
class Rigidbody;
namespace detail {
class BulletWorld;
struct ColliderRecord;
}  // namespace detail

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Mesh };

    ~Collider() override;

    Shape shape() const { return shape_; }
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // World-space box around the collider, from the transform as it is now (a scale set a moment ago counts).
    virtual Bounds bounds() const = 0;
    // The nearest Rigidbody on this object or its ancestors, enabled or not; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

protected:
    explicit Collider(Shape shape) : shape_(shape) {}
    // Subclasses call it when a size, radius or mesh changes.
    void shapeChanged();

private:
    friend class Physics;
    friend class detail::BulletWorld;
    Shape shape_;
    bool trigger_ = false;
    Physics* physics_ = nullptr;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace eng
