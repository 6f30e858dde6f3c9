// AreaUpgradeInfo: the upgrade record of one production area (and of its saved stats), one entry per facility
// in the area's facility order. Rebuilding it from an area and re-readying the area's spots from it belong to
// the area, which owns the facilities.
#pragma once

#include <vector>

#include "progression/FacilityUpgradeInfos.h"

namespace game {

struct AreaUpgradeInfo {
    std::vector<FacilityUpgradeInfos> facilityUpgradeInfos;
};

}  // namespace game
