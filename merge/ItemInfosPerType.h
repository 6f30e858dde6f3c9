// ItemInfosPerType: one item type of a chain: its levels, its buy-button colours and, as run-time state kept
// in the chain asset across scene loads, whether it can be bought and how often it was.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "merge/ItemInfos.h"
#include "merge/ItemType.h"

namespace game {

struct ItemInfosPerType {
    ItemType itemType = ItemType::None;
    bool isUnlocked = false;  // run-time
    int buyAmount = 0;        // run-time: purchases so far
    eng::Color color;
    eng::Color gradientColor;
    std::vector<ItemInfos> itemInfos;  // lowest level first

    template <class V>
    void fields(V& v) {
        v("itemType", itemType, eng::Required{});
        v("isUnlocked", isUnlocked);
        v("buyAmount", buyAmount, eng::AtLeast{0});
        v("color", color);
        v("gradientColor", gradientColor);
        v("itemInfos", itemInfos, eng::NotEmpty{});
    }
};

}  // namespace game
