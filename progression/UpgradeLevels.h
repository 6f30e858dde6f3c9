// Upgrade levels in the saved record: a snapshot of an upgradable's levels (UpgradableInfo, in its table's
// order) and the restore of the train's table from the record. The train's snapshot is the record's first
// entry of upgradableInfos.
#pragma once

#include <vector>

#include "core/PlayerData.h"

namespace game {

class Upgradable;

// One entry per record of the upgradable's table, in list order.
UpgradableInfo TakeUpgradableInfo(const Upgradable& upgradable);

// The restore rule for the train: no saved list (null or empty) resets the table to level 0; otherwise the
// first snapshot's levels go to the table's records in order, and later snapshots are ignored. Entries beyond
// the table, and levels beyond a record's top (content changed since the save), are cut back with a log line.
void LoadUpgradables(Upgradable& upgradable, const std::vector<UpgradableInfo>* savedUpgradables);

// Puts the upgradable's snapshot in as the first entry of upgradableInfos, keeping any later entries.
void StoreFirstUpgradableInfo(PlayerData& record, const Upgradable& upgradable);

}  // namespace game
