// CharacterEmphasis: which of the presenter placements speaks. Stored by name in the tutorial's content.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

enum class CharacterEmphasis { Bottom = 0, Center = 1, Up = 2 };

inline constexpr std::array<std::string_view, 3> kCharacterEmphasisNames{"Bottom", "Center", "Up"};
constexpr std::span<const std::string_view> enumNames(CharacterEmphasis) {
    return kCharacterEmphasisNames;
}

}  // namespace game
