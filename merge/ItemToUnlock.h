// ItemToUnlock: the item type a completed level unlocks; category None unlocks nothing.
#pragma once

#include "engine/content/Fields.h"
#include "merge/Category.h"
#include "merge/ItemType.h"

namespace game {

struct ItemToUnlock {
    Category category = Category::None;
    ItemType itemType = ItemType::None;

    template <class V>
    void fields(V& v) {
        v("category", category);
        v("itemType", itemType);
    }
};

}  // namespace game
