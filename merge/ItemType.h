// ItemType: the item types of the three chains, and the merge order between them: two items at the top level
// of a type become the first level of the next type; the last type of a chain ends it.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

enum class ItemType {
    None = 0,
    Coal = 1,
    Oil = 2,
    Electric = 3,
    Bolt = 4,
    Nut = 5,
    NewEngine = 6,
    Ticket = 7,
    Premium = 8,
    Gold = 9,
};

inline constexpr std::array<std::string_view, 10> kItemTypeNames{
    "None", "Coal", "Oil", "Electric", "Bolt", "Nut", "NewEngine", "Ticket", "Premium", "Gold"};
constexpr std::span<const std::string_view> enumNames(ItemType) {
    return kItemTypeNames;
}

// The type two top-level items of `type` merge into; None for the last type of a chain (and for None).
constexpr ItemType NextTypeInChain(ItemType type) {
    switch (type) {
        case ItemType::Coal:
            return ItemType::Oil;
        case ItemType::Oil:
            return ItemType::Electric;
        case ItemType::Bolt:
            return ItemType::Nut;
        case ItemType::Nut:
            return ItemType::NewEngine;
        case ItemType::Ticket:
            return ItemType::Premium;
        case ItemType::Premium:
            return ItemType::Gold;
        default:
            return ItemType::None;
    }
}

constexpr bool IsLastTypeOfChain(ItemType type) {
    return type == ItemType::Electric || type == ItemType::NewEngine || type == ItemType::Gold;
}

}  // namespace game
