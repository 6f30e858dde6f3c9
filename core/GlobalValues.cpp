/*
 * Keeps the callbacks that supply perk percentages and asks them anew at each call, so a changed
 * perk counts at once and no stored multiplier has to be refreshed.
 */
#include "core/GlobalValues.h"

#include "engine/core/StaticState.h"

namespace game {
namespace {

// The function-local static is built on first use, so it is ready whatever order other static
// objects start in.
std::function<float()>& gainsBonusSource() {
    static std::function<float()> source;
    return source;
}

std::function<float()>& ascencionBonusSource() {
    static std::function<float()> source;
    return source;
}

std::function<float()>& tapBoostSource() {
    static std::function<float()> source;
    return source;
}

// Turns 25 percent into 1.25. The test matters because calling an empty std::function throws.
float multiplier(const std::function<float()>& percent) {
    return percent ? 1.0f + percent() / 100.0f : 1.0f;
}

const bool kRegistered = eng::StaticState::registerReset([] {
    GlobalValues::currentMultiplier = 1;
    GlobalValues::tapBoostPyramid1 = GlobalValues::tapBoostPyramid2 = GlobalValues::tapBoostPyramid3 = 1;
    // Dropping the callbacks here keeps them from being called after a reset, when what they
    // captured may be gone.
    GlobalValues::SetPerkBonusSource({}, {});
    GlobalValues::SetTapBoostSource({});
});

}  // namespace

float GlobalValues::GainsBonusMultiplier() {
    return multiplier(gainsBonusSource());
}

float GlobalValues::AscencionBonusMultiplier() {
    return multiplier(ascencionBonusSource());
}

// Replaces both sources together, so an empty argument clears that one.
void GlobalValues::SetPerkBonusSource(std::function<float()> gainsBonus,
                                      std::function<float()> ascencionBonus) {
    gainsBonusSource() = std::move(gainsBonus);
    ascencionBonusSource() = std::move(ascencionBonus);
}

}  // namespace game

namespace game {

float GlobalValues::TapBoostPercent() {
    // This is a percentage, not a factor, so a missing source gives 0 and not 1.
    return tapBoostSource() ? tapBoostSource()() : 0.0f;
}

void GlobalValues::SetTapBoostSource(std::function<float()> tapBoost) {
    tapBoostSource() = std::move(tapBoost);
}

}  // namespace game
