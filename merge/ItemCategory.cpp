/*
 * Fits a row's buttons to its chain: button i offers the lowest level of type i in that type's
 * colours, and is hidden when the type is locked, has no levels or lies past the list's end.
 */
#include "merge/ItemCategory.h"

#include "engine/core/SceneObject.h"

namespace game {

void ItemCategory::Setup(Category _category, const std::vector<ItemInfosPerType>& _itemInfosPerTypes) {
    category = _category;
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton* button = itemButtons[i].get();
        if (!button) continue;
        const ItemInfosPerType* type = i < _itemInfosPerTypes.size() ? &_itemInfosPerTypes[i] : nullptr;
        if (type && type->isUnlocked && !type->itemInfos.empty()) {
            button->object().setActive(true);
            button->Setup(_category, type->itemInfos.front(), type->color, type->gradientColor);
        } else {
            button->object().setActive(false);
        }
    }
}

}  // namespace game
