/*
 * Maps linear tween progress to eased progress with one closed formula per ease, keeping no state.
 * Input at or beyond either end returns exactly 0 or 1 before a formula is chosen, so the formulas
 * see only the open interval. The back eases leave the 0..1 range on the way, so whatever uses the
 * result must cope with values outside it.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kOvershoot = 1.70158f;

}  // namespace

float applyEase(Ease ease, float t) {
    // The ends are pinned so a finished tween lands on its end value to the last bit.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad:
            return t * t;
        case Ease::Default:
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InBack:
            // Dips below zero first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((kOvershoot + 1.f) * t - kOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + u * u * ((kOvershoot + 1.f) * u + kOvershoot);
        }
        case Ease::InOutBack: {
            constexpr float s = kOvershoot * 1.525f;
            const float u = 2.f * t;
            if (u < 1.f) return 0.5f * u * u * ((s + 1.f) * u - s);
            const float w = u - 2.f;
            // The halves meet in the middle: at t = 0.5, w = -1 and the result is 0.5 * (-1 + 2) =
            // 0.5.
            return 0.5f * (w * w * ((s + 1.f) * w + s) + 2.f);
        }
    }
    return t;
}

}  // namespace eng
