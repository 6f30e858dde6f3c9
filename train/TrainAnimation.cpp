/*
 * Sets the playback speed of two animator lists from a caller's speed and flag, and the "Moving"
 * bool on the first list alone. Nothing is remembered between calls, so the latest call decides.
 */
#include "train/TrainAnimation.h"

#include "engine/core/Math.h"

namespace game {

void TrainAnimation::ChangeAnimationSpeed(float newSpeed, bool isMovementEnabled) {
    for (const eng::Ref<eng::Animator>& a : anim) {
        if (!a) continue;
        if (isMovementEnabled) {
            a->speed = 0.5f;
        } else {
            // Set again on each such call because DisableAnimation clears it.
            a->setBool("Moving", true);
            a->speed = eng::clamp(newSpeed, 0.0f, 100.0f);
        }
    }
}

void TrainAnimation::ChangeAnimationSpeedPeople(float newSpeed, bool isMovementEnabled) {
    for (const eng::Ref<eng::Animator>& a : animPeople) {
        if (!a) continue;
        a->speed = isMovementEnabled ? 1.0f : eng::clamp(newSpeed, 1.0f, 100.0f);
    }
}

void TrainAnimation::DisableAnimation() {
    for (const eng::Ref<eng::Animator>& a : anim) {
        if (!a) continue;
        a->setBool("Moving", false);
        a->speed = 0;
    }
}

}  // namespace game
