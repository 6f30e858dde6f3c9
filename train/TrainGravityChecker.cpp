#include "train/TrainGravityChecker.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "train/TrainVfx.h"

namespace game {

void TrainGravityChecker::onFixedUpdate() {
    if (disable || points.size() < 2) return;
    eng::SceneObject* frontPoint = points[0].get();
    eng::SceneObject* backPoint = points[1].get();
    eng::Rigidbody* body = targetRb.get();
    if (!frontPoint || !backPoint || !body) return;

    front = {frontPoint->transform().position(), -frontPoint->transform().up()};
    back = {backPoint->transform().position(), -backPoint->transform().up()};
    eng::Physics& physics = eng::Physics::of(eng::Engine::current());
    const bool both = physics.raycast(front, hit1, distance, trackLayer, eng::QueryTriggers::Ignore) &&
                      physics.raycast(back, hit2, distance, trackLayer, eng::QueryTriggers::Ignore);
    if (both) {
        const eng::Vec3 self = transform().position();
        const float d1 = eng::distance(self, hit1.point);
        const float d2 = eng::distance(self, hit2.point);
        // Held from the front contact, so a close back probe alone can lower the body as well.
        if (d1 < distance || d2 < distance) {
            eng::Transform& t = body->transform();
            eng::Vec3 p = t.localPosition();
            p.y += distance - d1;
            t.setLocalPosition(p);
        }
        body->setUseGravity(false);
        gravityState = false;
    } else {
        body->setUseGravity(true);
        gravityState = true;
    }
    if (TrainVfx* vfx = trainVfxRef ? trainVfxRef.get() : TrainVfx::Instance())
        vfx->ChangeFrictionStateOnOff(true);
}

}  // namespace game
