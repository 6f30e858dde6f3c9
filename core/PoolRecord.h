// PoolRecord: the merge pool's share of the saved record, as the record sees it. The pool lives a floor
// above core, so DataManager hands the pool its part and takes it back through this, and the pool's manager
// (ItemsManager) is what implements it.
#pragma once

#include <vector>

#include "core/PlayerData.h"
#include "engine/core/Component.h"

namespace game {

class PoolRecord : public eng::Component {
public:
    // A fresh game: every chain back to its first type unlocked, nothing bought. The chains outlive scenes,
    // so this cannot be left to the fresh scene.
    virtual void ResetChains() = 0;
    // Unlock states and buy counts first, then the saved items dropped into the pool.
    virtual void Load(const std::vector<ItemTypeData>* _itemTypeData, const PoolData* _poolData) = 0;
    // The pool's part of a save: the items lying in it and every type's unlock and buy count.
    virtual void UpdateData(PlayerData& record) const = 0;
};

}  // namespace game
