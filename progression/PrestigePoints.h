// The points an ascension grants for the money earned since the last one.
#pragma once

namespace game {

// total / price in 32-bit floats, rounded to the nearest whole number with halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4). Saturates at the 32-bit range; a price of 0 or less, or a result that is not
// a number, gives no points.
float PrestigePointsFor(float totalMoneyEarned, float pointPrice);

}  // namespace game
