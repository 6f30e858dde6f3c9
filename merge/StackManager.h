// StackManager: the train's cargo groups, one per category. At Play it moves the pool's items onto the
// wagons: each group gets the items of its category, in the pool's order.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "merge/StackGroup.h"

namespace game {

class Item;

class StackManager : public Singleton<StackManager> {
public:
    std::vector<eng::Ref<StackGroup>> stackGroups;

    // Once a run, right after Play, with the pool's items. Items of a category no group carries stay in
    // the pool.
    void Pile(const std::vector<eng::Ref<Item>>& _itemsToStack);

    template <class V>
    void fields(V& v) {
        v("stackGroups", stackGroups);
    }
};

}  // namespace game
