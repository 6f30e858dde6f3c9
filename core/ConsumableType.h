// The three currencies, stored as these numbers; designer data names them.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

enum class ConsumableType { CleanMoney = 0, DirtyMoney = 1, Diamond = 2 };

inline constexpr std::array<std::string_view, 3> kConsumableTypeNames{"CleanMoney", "DirtyMoney", "Diamond"};
constexpr std::span<const std::string_view> enumNames(ConsumableType) { return kConsumableTypeNames; }

}  // namespace game
