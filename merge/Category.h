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

}  // namespace game
