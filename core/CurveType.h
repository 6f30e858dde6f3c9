// CurveType: the names under which the balancing curve shapes are stored in the curve set.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

enum class CurveType { Linear = 0, Exponential2 = 1, Exponential3 = 2, Log2 = 3, Log3 = 4 };

inline constexpr std::array<std::string_view, 5> kCurveTypeNames{"Linear", "Exponential2", "Exponential3",
                                                                 "Log2", "Log3"};
constexpr std::span<const std::string_view> enumNames(CurveType) {
    return kCurveTypeNames;
}

}  // namespace game
