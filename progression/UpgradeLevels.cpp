/*
 * Copies upgrade levels between an upgradable's table and the saved record. Levels are matched to
 * table entries by position alone, with no kind stored beside them, so reordering a table's
 * entries would hand saved levels to the wrong kinds. Restored levels are clamped before they are
 * written to the table.
 */
#include "progression/UpgradeLevels.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "progression/Upgradable.h"

namespace game {
namespace {

// Used in log lines: the asset reference, or the display name when there is no reference.
std::string tableName(const UpgradesSO& table) {
    return table.reference().empty() ? table.upgradesInfo.name : table.reference();
}

}  // namespace

UpgradableInfo TakeUpgradableInfo(const Upgradable& upgradable) {
    UpgradableInfo info;
    if (!upgradable.upgradesSO) return info;
    for (const Upgrade& u : upgradable.upgradesSO->upgradesInfo.upgrades)
        info.upgradeLevels.push_back(u.level);
    return info;
}

void LoadUpgradables(Upgradable& upgradable, const std::vector<UpgradableInfo>* savedUpgradables) {
    UpgradesSO* table = upgradable.upgradesSO;
    if (!table) return;
    if (!savedUpgradables || savedUpgradables->empty()) {
        table->ResetValues();
        return;
    }
    const std::vector<int>& levels = savedUpgradables->front().upgradeLevels;
    std::vector<Upgrade>& upgrades = table->upgradesInfo.upgrades;
    if (levels.size() > upgrades.size())
        eng::Log::warning("The saved upgrade levels of '" + tableName(*table) + "' hold " +
                          std::to_string(levels.size()) + " entries for " + std::to_string(upgrades.size()) +
                          " kinds; the extra entries are ignored");
    // A shorter saved list is accepted as well: table entries past its end keep the level they
    // already have.
    const size_t n = std::min(levels.size(), upgrades.size());
    for (size_t i = 0; i < n; ++i) {
        // The lower bound of 0 matters because std::clamp is undefined when its upper limit lies
        // below its lower one. With a top of 5, a saved 9 becomes 5 and a saved -2 becomes 0.
        const int top = std::max(upgrades[i].MaxLevel(), 0);
        const int level = std::clamp(levels[i], 0, top);
        if (level != levels[i])
            eng::Log::warning("The saved level " + std::to_string(levels[i]) + " of '" + tableName(*table) +
                              "' entry " + std::to_string(i) + " is outside 0.." + std::to_string(top) +
                              "; it is restored as " + std::to_string(level));
        upgrades[i].level = level;
    }
}

// An upgradable without a table yields an empty snapshot, which still takes the first place.
void StoreFirstUpgradableInfo(PlayerData& record, const Upgradable& upgradable) {
    UpgradableInfo snapshot = TakeUpgradableInfo(upgradable);
    if (record.upgradableInfos.empty())
        record.upgradableInfos.push_back(std::move(snapshot));
    else
        record.upgradableInfos.front() = std::move(snapshot);
}

}  // namespace game
