/*
 * Holds a piled item to its column once play has begun. Piled records the position and body; until
 * then, and until buttonPlayHit is set, onUpdate does nothing. Each update then puts x and z back,
 * lifts an item that sank, and lastly chooses gravity and pull from the corrected height.
 */
#include "merge/ItemPhysics.h"

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void ItemPhysics::Piled() {
    // A second call must not move the column.
    if (doOnce) return;
    startPos = transform().localPosition();
    rb = object().getComponent<eng::Rigidbody>();
    doOnce = true;
}

void ItemPhysics::onUpdate() {
    if (!doOnce) return;
    const GameManager* game = GameManager::Instance();
    if (!game || !game->buttonPlayHit) return;

    eng::Transform& t = transform();
    eng::Vec3 local = t.localPosition();
    if (local.x != startPos.x || local.z != startPos.z) {
        local.x = startPos.x;
        local.z = startPos.z;
        t.setLocalPosition(local);
    }
    // The wagon floor is at 0; a bounce below it would drop the item through the train.
    if (local.y <= -0.4f) {
        // -0.3 lies above the -0.4 limit, so a lifted item does not trip the test again by itself.
        local.y = -0.3f;
        t.setLocalPosition(local);
    }

    eng::Rigidbody* body = rb.get();
    if (local.y >= 1.0f) {
        addForceDown = true;
        if (body) body->setUseGravity(true);
    } else {
        addForceDown = false;
        scalar = 0;
        if (body) body->setUseGravity(false);
    }
    if (addForceDown) {
        scalar = downForceMultiplier;
        if (body) body->addForce(eng::Vec3::down() * scalar, eng::ForceMode::Force);
    }
}

}  // namespace game
