/*
 * Runs the scale, turn and fade tweens of one screen piece together over the same duration; a
 * piece without a transform is skipped whole, its fades included.
 */
#include "core/TweenableElement.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

void PopIn(const TweenableElement& e, eng::Vec3 tilted, eng::Vec3 turnTo, float seconds) {
    eng::Transform* t = e.trans.get();
    if (!t) return;
    // Scale and angles jump to the start pose before the tweens are made; alpha is not reset here.
    t->setLocalScale(eng::Vec3::zero());
    t->setLocalEulerAngles(tilted);
    if (eng::Image* image = e.image.get()) eng::tw::fade(*image, 1, seconds).ease(eng::Ease::OutBack).realtime();
    if (eng::Text* text = e.textLabel.get()) eng::tw::fade(*text, 1, seconds).ease(eng::Ease::OutBack).realtime();
    // OutBack overshoots before settling, so the scale briefly passes 1.
    eng::tw::scale(*t, 1.0f, seconds).ease(eng::Ease::OutBack).realtime();
    eng::tw::localRotate(*t, turnTo, seconds).ease(eng::Ease::OutBack).realtime();
}

void PopOut(const TweenableElement& e, eng::Vec3 tilted, float seconds) {
    eng::Transform* t = e.trans.get();
    if (!t) return;
    // No start pose is set, unlike PopIn: the piece leaves from the pose it has.
    if (eng::Image* image = e.image.get()) eng::tw::fade(*image, 0, seconds).ease(eng::Ease::InBack).realtime();
    eng::tw::scale(*t, 0.0f, seconds).ease(eng::Ease::InBack).realtime();
    eng::tw::localRotate(*t, tilted, seconds).ease(eng::Ease::InBack).realtime();
}

}  // namespace game
