// Stack: one pile of cargo on an anchor of a wagon, for one item type. It takes the items over (cargo pose
// and size, balloon gone), piles them from the highest level up and leaves each free to move only up and
// down; from then on the item's own pile behaviour (ItemPhysics) keeps it in its column.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "merge/ItemType.h"

namespace game {

class Item;

class Stack : public eng::Component {
public:
    ItemType itemType = ItemType::None;  // the one type this pile carries

    // Every handed item joins the pile, whatever its type; the group has sorted them already.
    void Setup(const std::vector<eng::Ref<Item>>& _itemsToStack);

    template <class V>
    void fields(V& v) {
        v("itemType", itemType);
    }
};

}  // namespace game
