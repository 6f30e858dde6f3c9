/*
 * Measures one wheel's spring length with a ray along its own down axis and turns compression and
 * its rate of change into a push on targetRb. The limits from onStart must be set before the first
 * physics step, and springLenght carries over from one contact step to the next.
 */
#include "train/TrainSuspension.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "train/TrainVfx.h"

namespace game {

void TrainSuspension::onStart() {
    minLenght = restLenght - springTravel;
    maxLenght = restLenght + springTravel;
    // Starting at rest keeps the first contact from reading as a spring that snapped shut in one step.
    springLenght = lastLenght = restLenght;
}

void TrainSuspension::onFixedUpdate() {
    eng::Engine& engine = eng::Engine::current();
    const eng::Vec3 origin = transform().position();
    const eng::Vec3 up = transform().up();
    eng::RaycastHit hit;
    if (!eng::Physics::of(engine).raycast(origin, -up, hit, maxLenght + wheelRadious, trackLayer,
                                          eng::QueryTriggers::Ignore)) {
        isGrounded = false;
        RefreshFriction();
        return;
    }
    isGrounded = true;
    // isGrounded is set first because TrainVfx reads it during this call.
    RefreshFriction();
    lastLenght = springLenght;
    // With the defaults a hit at 0.7 gives a length of 0.4 and a spring force of 40 x 0.1 = 4;
    // coming from 0.42 in 0.02 s, the damper adds another 4.
    springLenght = eng::clamp(hit.distance - wheelRadious, minLenght, maxLenght);
    springVelocity = (lastLenght - springLenght) / engine.time().fixedDeltaTime();
    springForce = springStiffnes * (restLenght - springLenght);
    damperForce = damperStiffnes * springVelocity;
    suspensionForce = up * (springForce + damperForce);
    if (eng::Rigidbody* body = targetRb.get()) body->addForceAtPosition(suspensionForce, hit.point);
}

void TrainSuspension::RefreshFriction() {
    if (TrainVfx* vfx = TrainVfx::Instance()) vfx->ChangeFrictionStateOnOff(true);
}

}  // namespace game
