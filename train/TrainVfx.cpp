/*
 * Passes the train's speed, its taps and its wheels' contact on to particle systems and friction
 * effects. Contact is not stored here but read from the wheel's isGrounded at the moment of the
 * call.
 */
#include "train/TrainVfx.h"

#include "engine/core/Math.h"
#include "train/TrainSuspension.h"

namespace game {

void TrainVfx::ChangeVfxSpeed(float newSpeed) {
    const float n = eng::clamp(newSpeed, 0.5f, 100.0f);
    for (size_t i = 0; i < particlesSystems.size(); ++i) {
        eng::ParticleSystem* p = particlesSystems[i].get();
        if (!p) continue;
        // The order of the list matters, as slot 0 is the slowed one: a speed of 2 gives it 1.33
        // and the others 2.
        p->simulationSpeed = i == 0 ? n / 1.5f : n;
        p->rateOverDistance = 30.0f * n;
    }
}

void TrainVfx::StopEmission() {
    for (const eng::Ref<eng::ParticleSystem>& p : particlesSystems)
        if (p) p->emissionEnabled = false;
}

void TrainVfx::ChangeFrictionStateOnOff(bool) {
    for (size_t i = 0; i < vfxParents.size(); ++i) {
        TrainSuspension* wheel = i < checkers.size() ? checkers[i].get() : nullptr;
        if (!wheel) return;
        if (eng::SceneObject* effect = vfxParents[i].get()) effect->setActive(wheel->isGrounded);
    }
}

void TrainVfx::Tapped() {
    for (const eng::Ref<eng::ParticleSystem>& p : tapSystems)
        if (p) p->play();
}

}  // namespace game
