/*
 * Multiplies first, then divides: 50 and 20 give 1000, then 10.
 */
#include "core/Utilities.h"

namespace game {

float Utilities::CalculatePercentage(float value, float percentageAmount) {
    const float scaled = value * percentageAmount;
    return scaled / 100.0f;
}

}  // namespace game
