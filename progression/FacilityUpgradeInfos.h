// FacilityUpgradeInfos: the upgrade record of one facility of a production area, one entry per work spot in
// the facility's spot order.
#pragma once

#include <vector>

namespace game {

struct FacilityUpgradeInfos {
    std::vector<int> workstationLevels;
};

}  // namespace game
