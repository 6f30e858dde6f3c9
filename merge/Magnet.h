// Magnet: the small trigger on every item that finds merge partners. Its collider is tagged
// "MergeableMagnet"; the item's own trigger hooks see the overlaps (they reach the body's object too).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Item;

class Magnet : public eng::Component {
public:
    static constexpr std::string_view kTag = "MergeableMagnet";

    eng::Ref<Item> item;  // the item it belongs to

    template <class V>
    void fields(V& v) {
        v("item", item);
    }
};

}  // namespace game
