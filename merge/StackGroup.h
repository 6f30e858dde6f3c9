// StackGroup: the piles of one category on a wagon; hands each of its piles the items of that pile's type.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "merge/Category.h"
#include "merge/Stack.h"

namespace game {

class Item;

class StackGroup : public eng::Component {
public:
    Category category = Category::None;
    std::vector<eng::Ref<Stack>> stacks;

    // Items of a type no pile carries are left where they are.
    void Setup(const std::vector<eng::Ref<Item>>& _itemsToStack);

    template <class V>
    void fields(V& v) {
        v("category", category);
        v("stacks", stacks);
    }
};

}  // namespace game
