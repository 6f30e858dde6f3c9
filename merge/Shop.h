// Shop: the buy panel. At scene start it builds one row per item chain, in the chains' order.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ItemCategory;
class ItemsManager;

class Shop : public Singleton<Shop> {
public:
    eng::Ref<ItemsManager> itemsManager;
    std::vector<eng::Ref<ItemCategory>> itemCategories;  // one row per chain, chain order
    eng::Ref<eng::CanvasGroup> canvasGroup;              // faded and locked by the tutorial
    eng::Ref<eng::RectTransform> rectTransform;  // the group's rectangle; the tutorial's hand points at it

    void onCreate() override;
    void onStart() override;

    template <class V>
    void fields(V& v) {
        v("itemCategories", itemCategories);
        v("canvasGroup", canvasGroup);
        v("rectTransform", rectTransform);
    }
};

}  // namespace game
