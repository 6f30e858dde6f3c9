/*
 * Each frame picks a target tilt and height from the animator's current state and eases the figure
 * towards them.
 */
#include "train/PassengerLean.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "train/PassengersAnimation.h"

namespace game {

void PassengerLean::onStart() {
    restY_ = transform().localPosition().y;
}

void PassengerLean::onUpdate() {
    const eng::Animator* a = animator.get();
    float tilt = 0, height = 0;
    if (a && a->isInState(0, PassengersAnimation::kForceUp)) tilt = -tiltDegrees;
    if (a && a->isInState(0, PassengersAnimation::kForceDown)) tilt = tiltDegrees;
    if (a && a->isInState(0, PassengersAnimation::kFlying)) height = lift;
    const float dt = eng::Engine::current().time().deltaTime();
    // Independent of frame rate and never overshoots: rate 12 at 1/60 s gives 1 - e^-0.2, about
    // 0.18 of the remaining way.
    const float k = 1 - std::exp(-followRate * dt);
    tilt_ += (tilt - tilt_) * k;
    height_ += (height - height_) * k;
    eng::Transform& t = transform();
    t.setLocalEulerAngles({tilt_, 0, 0});
    eng::Vec3 p = t.localPosition();
    // Built from restY_, so the lift doesn't add up over frames.
    p.y = restY_ + height_;
    t.setLocalPosition(p);
}

}  // namespace game
