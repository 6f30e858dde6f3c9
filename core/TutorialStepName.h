// The tutorial's steps. Their names are what the saved record's completedTutorials holds, so the spelling
// (designer typos included) is part of the stored format.
#pragma once

#include <array>
#include <optional>
#include <span>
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

inline constexpr std::array<std::string_view, kTutorialStepNameCount> kTutorialStepNames = {
    "None",      "Indroduction",  "FirstTry",  "EarningsXDistance", "BuyCoal",         "Merge",
    "SecondTry", "BuyEnginePart", "BuyTicket", "Removed",           "FuelExplanation",
};
// Content names steps the way the record stores them.
constexpr std::span<const std::string_view> enumNames(TutorialStepName) { return kTutorialStepNames; }

// The stored name; empty for a value outside the enumeration.
std::string_view TutorialStepNameText(TutorialStepName step);
std::optional<TutorialStepName> TutorialStepNameFromText(std::string_view text);

}  // namespace game
