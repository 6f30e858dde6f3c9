/*
 * Plays the same motion on all passengers when the train's velocity changes sharply. After a start
 * delay Cycle loops: it samples the velocity twice, half a timeStep apart, MotionFor turns the
 * samples into a state name or nothing, and PlayAll sends that name to the animators.
 * UI_TrainController::OnClick plays kForceUp directly, outside that loop.
 */
#include "train/PassengersAnimation.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "train/UI_TrainController.h"

namespace game {

void PassengersAnimation::onCreate() {
    auto graph = std::make_shared<eng::AnimatorController>();
    graph->name = "Passenger";
    eng::AnimatorLayer layer;
    layer.states.push_back({"Idle", 1, true});
    // PlayAll, AnyInMotion and PassengerLean look for these names. The way back to Idle matters: a
    // motion that never ended would make AnyInMotion hold up Cycle for good.
    for (std::string_view motion : {kForceUp, kForceDown, kFlying}) {
        layer.states.push_back({std::string(motion), motionSeconds, false});
        layer.transitions.push_back({std::string(motion), "Idle", {}, 1});
    }
    layer.defaultState = "Idle";
    graph->layers.push_back(std::move(layer));
    // One graph serves all the animators; one that already has a controller keeps it.
    for (const eng::Ref<eng::Animator>& a : anims)
        if (eng::Animator* animator = a.get(); animator && !animator->controller()) animator->setController(graph);
}

void PassengersAnimation::onStart() {
    go_ = UI_TrainController::OnClick.subscribe([this] { PlayAll(kForceUp); });
    startRoutine(StartLater());
}

eng::Routine PassengersAnimation::StartLater() {
    co_await eng::waitSeconds(kFirstCycleDelay);
    CallRoutune();
}

void PassengersAnimation::CallRoutune() {
    startRoutine(Cycle());
}

// The vertical test comes first, so a sharp drop wins over a change in z. With startVel 20 and
// percentVelocity 0.1 the threshold is 2: 23 gives kForceUp, 17 gives kForceDown and 21 gives
// nothing.
std::string_view PassengersAnimation::MotionFor(float startVel, float finalVel, float startVelY,
                                                float finalVelY, float percentVelocity,
                                                float percentVelocityOnY) {
    // A first sample of 0 makes any change exceed its threshold.
    if (finalVelY < startVelY && std::fabs(finalVelY - startVelY) > std::fabs(startVelY * percentVelocityOnY))
        return kFlying;
    const float change = std::fabs(finalVel - startVel);
    const float threshold = std::fabs(startVel * percentVelocity);
    if (finalVel > startVel && change > threshold) return kForceUp;
    if (finalVel < startVel && change > threshold) return kForceDown;
    return {};
}

void PassengersAnimation::Sample(float& z, float& y) const {
    const eng::Rigidbody* body = mainTrain.get();
    const eng::Vec3 v = body ? body->velocity() : eng::Vec3{};
    z = v.z * multiplierForZ;
    y = v.y * multiplierForY;
}

bool PassengersAnimation::AnyInMotion() const {
    for (const eng::Ref<eng::Animator>& a : anims)
        if (const eng::Animator* animator = a.get())
            for (std::string_view state : {kForceUp, kForceDown, kFlying})
                if (animator->isInState(0, state)) return true;
    return false;
}

void PassengersAnimation::PlayAll(std::string_view state) {
    for (const eng::Ref<eng::Animator>& a : anims)
        if (eng::Animator* animator = a.get()) animator->play(state, 0);
}

eng::Routine PassengersAnimation::Cycle() {
    for (;;) {
        // Each factor is 1 when this object's axis lines up with the world's, 0 at a right angle
        // and negative beyond. Taken once per round, so both samples are scaled alike.
        multiplierForY = eng::dot(eng::Vec3::up(), transform().up());
        multiplierForZ = eng::dot(eng::Vec3::forward(), transform().forward());
        co_await eng::waitSeconds(timeStep * 0.5f);
        Sample(startVel, startVelY);
        co_await eng::waitSeconds(timeStep * 0.5f);
        Sample(finalVel, finalVelY);
        const eng::Rigidbody* body = mainTrain.get();
        // A motion still playing is left to finish. At very low speed even a tiny change would
        // pass the proportional threshold, so a slow train moves nobody.
        if (AnyInMotion() || !body || body->velocity().magnitude() < kMinSpeed) continue;
        const std::string_view motion =
            MotionFor(startVel, finalVel, startVelY, finalVelY, percentVelocity, percentVelocityOnY);
        if (!motion.empty()) PlayAll(motion);
    }
}

}  // namespace game
