// The tutorial's steps. Their names are what the saved record's completedTutorials holds, so the spelling
// (designer typos included) is part of the stored format.
#pragma once

#include <optional>
#include <string_view>

namespace game {

enum class TutorialStepName {
    None = 0,
    Indroduction = 1,
    FirstTry = 2,
    EarningsXDistance = 3,
    BuyCoal = 4,
    Merge = 5,
    SecondTry = 6,
    BuyEnginePart = 7,
    BuyTicket = 8,
    Removed = 9,
    FuelExplanation = 10,
};

inline constexpr int kTutorialStepNameCount = 11;

// The stored name; empty for a value outside the enumeration.
std::string_view TutorialStepNameText(TutorialStepName step);
std::optional<TutorialStepName> TutorialStepNameFromText(std::string_view text);

}  // namespace game
