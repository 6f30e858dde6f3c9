/*
 * Pairs the panel's rows with the manager's item chains by index at scene start, using the manager
 * looked up in onCreate.
 */
#include "merge/Shop.h"

#include "engine/core/SceneObject.h"
#include "merge/ItemCategory.h"
#include "merge/ItemsManager.h"

namespace game {

void Shop::onCreate() {
    itemsManager = ItemsManager::Instance();
    if (!rectTransform)
        if (eng::CanvasGroup* group = canvasGroup.get())
            rectTransform = group->object().getComponent<eng::RectTransform>();
}

void Shop::onStart() {
    const ItemsManager* manager = itemsManager.get();
    for (size_t i = 0; i < itemCategories.size(); ++i) {
        ItemCategory* row = itemCategories[i].get();
        if (!row) continue;
        const ItemEvolutionSO* chain =
            manager && i < manager->itemEvolutions.size() ? manager->itemEvolutions[i] : nullptr;
        // A row without a chain has nothing to sell.
        row->object().setActive(chain != nullptr);
        // With five rows and three chains, rows 0 to 2 are set up and rows 3 and 4 are switched
        // off.
        if (chain) row->Setup(chain->category, chain->itemInfosPerType);
    }
}

}  // namespace game
