// TweenableElement: one piece of a screen that pops in and out (the loading and offline screens): its
// transform is scaled and turned, its optional image and text faded.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct TweenableElement {
    eng::Ref<eng::Transform> trans;
    eng::Ref<eng::Image> image;     // optional
    eng::Ref<eng::Text> textLabel;  // optional
    eng::Vec3 rotation;             // kept for the designers; no animation reads it
};

// A screen's piece pops from nothing, tilted, to full size turned to `turnTo`, and back out to nothing,
// tilted. Real time: a lesson that holds the game at time scale 0 must not hold a screen with it.
void PopIn(const TweenableElement& e, eng::Vec3 tilted, eng::Vec3 turnTo, float seconds);
void PopOut(const TweenableElement& e, eng::Vec3 tilted, float seconds);

}  // namespace game
