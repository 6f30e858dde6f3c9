// Utilities: small arithmetic shared by the subsystems.
#pragma once

namespace game {

class Utilities {
public:
    // value * percentageAmount / 100, in 32-bit floats.
    static float CalculatePercentage(float value, float percentageAmount);
};

}  // namespace game
