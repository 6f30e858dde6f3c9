// AreaData: the saved state of one area (under the preference key "Areas_Data", one entry per area in the
// game's area order): whether it is bought or being built, the blocks delivered, the unlocked spots of each
// facility, and its upgrade levels (per facility, the levels of the facility's shared table in table order).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "progression/AreaUpgradeInfo.h"

namespace game {

struct AreaStats {
    AreaUpgradeInfo upgradesInfo;
};

struct AreaData {
    bool isUnlocked = false;
    bool isBuilding = false;
    int blocksDelivered = 0;
    std::vector<int> workersPerFacility;
    AreaStats areaStats;
};

namespace AreaDataJson {
std::string Write(const std::vector<AreaData>& areas);
// Every problem is a line in problem; none on success.
std::optional<std::vector<AreaData>> Read(const std::string& text, std::string& problem);
}  // namespace AreaDataJson

}  // namespace game
