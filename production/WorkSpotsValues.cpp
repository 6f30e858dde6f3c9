/*
 * Finds a spot's price by position and returns a pointer into the table, so null means no such
 * entry while a stored price of 0 is still a result.
 */
#include "production/WorkSpotsValues.h"

namespace game {

const int* WorkSpotsValues::SpotPrice(int area, int facility, int spot) const {
    if (area < 0 || area >= int(areas.size())) return nullptr;
    const auto& fs = areas[size_t(area)].facilities;
    if (facility < 0 || facility >= int(fs.size())) return nullptr;
    const auto& spots = fs[size_t(facility)].spots;
    if (spot < 0 || spot >= int(spots.size())) return nullptr;
    // Valid only until this vector is resized or reloaded.
    return &spots[size_t(spot)];
}

const int* WorkSpotsValues::BuilderPrice(int area, int spot) const {
    if (area < 0 || area >= int(builders.size())) return nullptr;
    const auto& spots = builders[size_t(area)].spots;
    if (spot < 0 || spot >= int(spots.size())) return nullptr;
    return &spots[size_t(spot)];
}

}  // namespace game
