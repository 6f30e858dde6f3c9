/*
 * Filters the incoming items by type, keeping their order, and hands each pile its share; a pile
 * with no match still gets an empty list.
 */
#include "merge/StackGroup.h"

#include "merge/Item.h"

namespace game {

void StackGroup::Setup(const std::vector<eng::Ref<Item>>& _itemsToStack) {
    for (const eng::Ref<Stack>& ref : stacks) {
        Stack* stack = ref.get();
        if (!stack) continue;
        std::vector<eng::Ref<Item>> ofType;
        for (const eng::Ref<Item>& item : _itemsToStack)
            if (item && item->itemType == stack->itemType) ofType.push_back(item);
        stack->Setup(ofType);
    }
}

}  // namespace game
