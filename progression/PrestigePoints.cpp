#include "progression/PrestigePoints.h"

#include <cmath>

namespace game {

float PrestigePointsFor(float totalMoneyEarned, float pointPrice) {
    if (!(pointPrice > 0)) return 0;
    const float q = totalMoneyEarned / pointPrice;
    if (std::isnan(q)) return 0;
    // The default rounding mode sends halves to the even neighbour.
    const double rounded = std::nearbyint(double(q));
    if (rounded >= 2147483647.0) return 2147483647.0f;
    if (rounded <= -2147483648.0) return -2147483648.0f;
    return float(int(rounded));
}

}  // namespace game
