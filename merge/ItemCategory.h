// ItemCategory: one row of the buy panel, one button per item type of its chain; the buttons of types not
// yet unlocked stay hidden until the panel is next built (the next scene entry).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "merge/Category.h"
#include "merge/ItemButton.h"
#include "merge/ItemInfosPerType.h"

namespace game {

class ItemCategory : public eng::Component {
public:
    Category category = Category::None;
    std::vector<eng::Ref<ItemButton>> itemButtons;  // button i belongs to type i of the chain

    void Setup(Category _category, const std::vector<ItemInfosPerType>& _itemInfosPerTypes);

    template <class V>
    void fields(V& v) {
        v("category", category);
        v("itemButtons", itemButtons);
    }
};

}  // namespace game
