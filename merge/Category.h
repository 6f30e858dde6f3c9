// Category: the three item chains of the merge pool, and what their items do for the train.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

enum class Category {
    None = 0,
    Fuel = 1,      // lengthens the tank
    Power = 2,     // strengthens the tap impulse
    Earnings = 3,  // raises the money paid per distance
};

inline constexpr std::array<std::string_view, 4> kCategoryNames{"None", "Fuel", "Power", "Earnings"};
constexpr std::span<const std::string_view> enumNames(Category) {
    return kCategoryNames;
}

// The inline icon of the text sprite sheet that stands for a category's gain (0 power, 1 money, 2 fuel);
// null for None.
constexpr const char* categorySpriteTag(Category category) {
    switch (category) {
        case Category::Earnings:
            return "<sprite=1>";
        case Category::Power:
            return "<sprite=0>";
        case Category::Fuel:
            return "<sprite=2>";
        default:
            return nullptr;
    }
}

}  // namespace game
