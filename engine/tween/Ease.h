// Easing functions for tweens. Standard library only.
#pragma once

namespace eng {

enum class Ease {
    Default,  // the tweening default wherever none is named: OutQuad
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InBack,   // overshoot 1.70158
    OutBack,  // overshoot 1.70158
    InOutBack,
    Custom,  // a keyframed curve set on the tween; applyEase treats it as Linear
};

// Maps normalised time t in [0, 1] to eased progress; 0 -> 0 and 1 -> 1 exactly for every ease.
float applyEase(Ease ease, float t);

}  // namespace eng
