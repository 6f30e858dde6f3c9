#include "progression/BarController.h"

#include <algorithm>
#include <cmath>

namespace game {

int BarController::LitSlices(float level, bool isMaxLevel, int sliceCount) {
    if (isMaxLevel) return sliceCount;
    // A NaN or negative level lights nothing rather than wrapping into a negative count.
    if (!(level >= 0)) return 0;
    const int inGroup = int(std::fmod(std::trunc(level), float(kGroup)));
    return std::clamp(inGroup, 0, sliceCount);
}

void BarController::LightBarSlices(float level, bool isMaxLevel) {
    const int lit = LitSlices(level, isMaxLevel, int(slices.size()));
    for (size_t i = 0; i < slices.size(); ++i)
        if (eng::Image* slice = slices[i].get()) slice->color = int(i) < lit ? lightColor : darktColor;
}

}  // namespace game
