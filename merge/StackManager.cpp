/*
 * Splits the items by category, in their given order, and passes each share to its group, which
 * splits it again by type.
 */
#include "merge/StackManager.h"

#include "merge/Item.h"

namespace game {

void StackManager::Pile(const std::vector<eng::Ref<Item>>& _itemsToStack) {
    for (const eng::Ref<StackGroup>& ref : stackGroups) {
        StackGroup* group = ref.get();
        if (!group) continue;
        std::vector<eng::Ref<Item>> ofCategory;
        for (const eng::Ref<Item>& item : _itemsToStack)
            if (item && item->category == group->category) ofCategory.push_back(item);
        group->Setup(ofCategory);
    }
}

}  // namespace game
