#include <gtest/gtest.h>

#include <limits>

#include "progression/PrestigePoints.h"

namespace game {
namespace {

TEST(PrestigePoints, RoundToTheNearestWithTiesToEvenAndSaturate) {
    struct Case {
        float total, price, points;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {
             Case{2500, 1000, 2},  // a tie goes to the even neighbour
             Case{3500, 1000, 4},
             Case{2499, 1000, 2},
             Case{2501, 1000, 3},
             Case{499, 1000, 0},
             Case{500, 1000, 0},
             Case{1500, 1000, 2},
             Case{0, 1000, 0},
             Case{170, 10, 17},
             Case{2500, 0, 0},  // no price, no points
             Case{2500, -1000, 0},
             Case{2500, nan, 0},
             Case{nan, 1000, 0},
             Case{3e38f, 1, 2147483647.0f},  // past the 32-bit range: the largest count, never a wrap
             Case{inf, 1000, 2147483647.0f},
             Case{-3e38f, 1, -2147483648.0f},
         })
        EXPECT_EQ(PrestigePointsFor(c.total, c.price), c.points) << c.total << " / " << c.price;
}

}  // namespace
}  // namespace game
