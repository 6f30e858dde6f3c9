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
        RideOnTrack(*body);
        body->setUseGravity(false);
        gravityState = false;
    } else {
        body->setUseGravity(true);
        gravityState = true;
    }
    if (TrainVfx* vfx = trainVfxRef ? trainVfxRef.get() : TrainVfx::Instance())
        vfx->ChangeFrictionStateOnOff(true);
}

void TrainGravityChecker::RideOnTrack(eng::Rigidbody& body) {
    eng::Vec3 along = hit1.point - hit2.point;
    if (along.magnitude() < 1e-4f) return;
    along = along.normalized();
    eng::Transform& t = body.transform();
    eng::Vec3 up = eng::cross(along, t.right());
    if (up.magnitude() < 1e-4f) return;
    up = up.normalized();
    if (eng::dot(up, eng::Vec3::up()) < 0) up = up * -1.0f;
    // Square under the body's origin, so the height does not depend on where along the train the probes sit.
    const eng::Vec3 foot = hit2.point + along * eng::dot(t.position() - hit2.point, along);
    t.setPose(foot + up * rideHeight, eng::Quat::lookRotation(along, up));
    // Whatever pushed it into or off the track in the last step is gone; speed along the track stays.
    const eng::Vec3 v = body.velocity();
    body.setVelocity(v - up * eng::dot(v, up));
    body.setAngularVelocity({});
}

}  // namespace game
