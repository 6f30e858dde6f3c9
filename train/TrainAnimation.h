// TrainAnimation: the train's own animators (wheels and rods, a bool "Moving") and the passengers' animators,
// driven from the train's speed by the movement every frame and stopped when a run ends.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TrainAnimation : public eng::Component {
public:
    std::vector<eng::Ref<eng::Animator>> anim;
    std::vector<eng::Ref<eng::Animator>> animPeople;

    // Flag set: idle playback at half speed. Otherwise "Moving" and the speed, never below 0 (a train rolling
    // back stands its wheels still).
    void ChangeAnimationSpeed(float newSpeed, bool isMovementEnabled);
    // Flag set: normal speed. Otherwise the speed, never below normal.
    void ChangeAnimationSpeedPeople(float newSpeed, bool isMovementEnabled);
    void DisableAnimation();

    template <class V>
    void fields(V& v) {
        v("anim", anim);
        v("animPeople", animPeople);
    }
};

}  // namespace game
