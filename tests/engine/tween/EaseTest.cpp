/*
 * Pins the easing functions at three points, start, middle and end, and measures how far the back
 * eases go outside the range from 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace eng {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, PinnedEndsAndHalfway) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, so rounding left over from a sine or a power would fail here;
    // the middle has a tolerance.
    EXPECT_EQ(applyEase(c.ease, 0.f), 0.f);
    EXPECT_EQ(applyEase(c.ease, 1.f), 1.f);
    EXPECT_NEAR(applyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
}

// Default matches OutQuad at the middle. InBack at 0.5 is 0.25 × (2.70158 × 0.5 - 1.70158) =
// -0.0876975, and OutBack is 1 minus that. Custom has no curve here and gives 0.5.
INSTANTIATE_TEST_SUITE_P(Table, EaseValues,
                         ::testing::Values(EaseCase{Ease::Default, 0.75f}, EaseCase{Ease::Linear, 0.5f},
                                           EaseCase{Ease::InSine, 0.2928932f},
                                           EaseCase{Ease::OutSine, 0.7071068f},
                                           EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InBack, -0.0876975f},
                                           EaseCase{Ease::OutBack, 1.0876975f},
                                           EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::Custom, 0.5f}));

TEST(Ease, BackOvershootsByTenPercent) {
    float peak = 0.f, dip = 0.f;
    // The extremes lie between the pinned points, so they are found by sampling: InBack is lowest
    // near t = 0.42 and OutBack highest near 0.58.
    for (int i = 0; i <= 10000; ++i) {
        const float t = float(i) / 10000.f;
        peak = std::max(peak, applyEase(Ease::OutBack, t));
        dip = std::min(dip, applyEase(Ease::InBack, t));
    }
    // 1.70158 is the overshoot that peaks at 10 %.
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_NEAR(dip, -0.1f, 1e-3f);
}

}  // namespace
}  // namespace eng
