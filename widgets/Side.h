// Side: where a speech box or a presenter is placed relative to what it talks about. Stored by name in the
// tutorial's content.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

enum class Side {
    Left = 0,
    Right = 1,
    Down = 2,
    UpRight = 3,
    UpLeft = 4,
    Forward = 5,
    Back = 6,
    DownRight = 7,
    DownLeft = 8,
};

inline constexpr std::array<std::string_view, 9> kSideNames{
    "Left", "Right", "Down", "UpRight", "UpLeft", "Forward", "Back", "DownRight", "DownLeft"};
constexpr std::span<const std::string_view> enumNames(Side) {
    return kSideNames;
}

}  // namespace game
