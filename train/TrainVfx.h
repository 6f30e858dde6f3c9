// TrainVfx: the train's particle effects (the first is the main smoke, slowed relative to the others) and
// one friction effect under each wheel, shown while that wheel touches the track.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "core/Singleton.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class TrainSuspension;

class TrainVfx : public Singleton<TrainVfx> {
public:
    std::vector<eng::Ref<eng::ParticleSystem>> particlesSystems;
    std::vector<eng::Ref<TrainSuspension>> checkers;     // the wheels
    std::vector<eng::Ref<eng::SceneObject>> vfxParents;  // friction effect i belongs to wheel i
    std::vector<eng::Ref<eng::ParticleSystem>> tapSystems;  // a puff and a streak for every tap

    // Any value below 0.5 counts as 0.5.
    void ChangeVfxSpeed(float newSpeed);
    // For the rest of the scene: the next run comes with a fresh scene.
    void StopEmission();
    // Refreshes every friction effect from its wheel; stops at the first wheel slot that is empty. The flag
    // is not read.
    void ChangeFrictionStateOnOff(bool on);
    // A tap pushed the train: its tap effects burst once.
    void Tapped();

    template <class V>
    void fields(V& v) {
        v("particlesSystems", particlesSystems);
        v("checkers", checkers);
        v("vfxParents", vfxParents);
        v("tapSystems", tapSystems);
    }
};

}  // namespace game
