// ExcludedFromUpgrades: facility kinds a designer may mark as taking no upgrades. Kept for the content's
// sake; nothing in the game consults it.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

enum class ExcludedFromUpgrades : int { ResourceSpawn = 0, FinalDelivery = 1, Storage = 2, Facility4 = 3 };

inline constexpr std::array<std::string_view, 4> kExcludedFromUpgradesNames{"ResourceSpawn", "FinalDelivery",
                                                                            "Storage", "Facility4"};
constexpr std::span<const std::string_view> enumNames(ExcludedFromUpgrades) {
    return kExcludedFromUpgradesNames;
}

}  // namespace game
