/*
 * Converts steps to stored names and back with the enumeration value as table index, so both must
 * keep the same order.
 */
#include "core/TutorialStepName.h"

namespace game {
namespace {
constexpr const auto& kNames = kTutorialStepNames;
}  // namespace

std::string_view TutorialStepNameText(TutorialStepName step) {
    const int i = static_cast<int>(step);
    return i >= 0 && i < kTutorialStepNameCount ? kNames[size_t(i)] : std::string_view{};
}

std::optional<TutorialStepName> TutorialStepNameFromText(std::string_view text) {
    // The match is exact, capitals included: "Merge" gives step 5, "merge" gives nullopt.
    for (int i = 0; i < kTutorialStepNameCount; ++i)
        if (kNames[size_t(i)] == text) return static_cast<TutorialStepName>(i);
    return std::nullopt;
}

}  // namespace game
