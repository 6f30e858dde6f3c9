/*
 * Each frame onUpdate first holds the body to its seat, then picks gravity, pull or release from
 * the height left by that step. Once unlockIt is set the seat no longer holds.
 */
#include "train/PassengersFixedPos.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void PassengersFixedPos::onStart() {
    // Local space, so the seat travels with the parent object.
    startPos = transform().localPosition();
    rb = object().getComponent<eng::Rigidbody>();
    unlockIt = false;
}

void PassengersFixedPos::onUpdate() {
    eng::Transform& t = transform();
    eng::Vec3 p = t.localPosition();
    if (!unlockIt) {
        if (p.x != startPos.x || p.z != startPos.z) {
            p.x = startPos.x;
            p.z = startPos.z;
            t.setLocalPosition(p);
        }
        if (p.y <= kSunk) {
            p.y = kLifted;
            t.setLocalPosition(p);
        }
    }
    eng::Rigidbody* body = rb.get();
    if (p.y < kBounceHeight) {
        // Leaves gravity and addForceDown as the last higher frame set them.
        if (isCreative) return;
        addForceDown = false;
        scalar = 0;
        if (body) body->setUseGravity(false);
    } else if (!isCreative) {
        addForceDown = true;
        if (body) body->setUseGravity(true);
    } else if (p.y >= kReleaseHeight) {
        // unlockIt is still false on the first frame at release height, so the body's settings are
        // changed once.
        if (body && !unlockIt) {
            body->setDrag(kReleasedDrag);
            body->setInterpolation(true);
            body->setUseGravity(true);
            body->setConstraints(eng::kFreezeNone);
        }
        unlockIt = true;
    } else {
        addForceDown = true;
        if (body) body->setUseGravity(true);
    }
    if (addForceDown && !isCreative) {
        scalar = downForceMultiplier;
        if (body) body->addForce(eng::Vec3{0, -1, 0} * scalar);
    }
}

}  // namespace game
