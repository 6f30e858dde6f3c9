// ItemInfos: one level of an item type in its chain: its template, buy-button icon and value.
#pragma once

#include "engine/content/Fields.h"
#include "merge/ItemTemplate.h"

namespace game {

struct ItemInfos {
    int index = 0;  // position within the type's levels, from 0
    eng::SpriteName uiIcon;
    const ItemTemplate* item = nullptr;
    float value = 0;  // what one item of this level adds to its category's sum

    template <class V>
    void fields(V& v) {
        v("index", index);
        v("uiIcon", uiIcon);
        v("item", item, eng::Required{}, eng::NotEmpty{});
        v("value", value);
    }
};

}  // namespace game
