#include "core/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/ConsumableManager.h"
#include "core/GlobalValues.h"

namespace game {

float GameManager::GetBaseGains(int areaPosition, FacilityType facilityType) const {
    if (!gainsSO || areaPosition < 0 || areaPosition >= int(gainsSO->areas.size())) return 0;
    for (const Step& step : gainsSO->areas[size_t(areaPosition)].steps)
        if (step.type == facilityType) return step.value;
    return 0;
}

float GameManager::GenerateMoney(int areaPosition, FacilityType facilityType, float workspotGainsMultiplier,
                                 float bonusAdder) {
    const float base = GetBaseGains(areaPosition, facilityType);
    const float boost = boostMultiplier;
    const float raw = (base + base * workspotGainsMultiplier / 100.0f) * boost;
    // The default rounding mode sends halves to the even neighbour: 2.5 pays 2, 3.5 pays 4.
    const double rounded = std::nearbyint(double(raw));
    const int whole = std::isnan(rounded) ? 0 : int(std::clamp(rounded, -2147483648.0, 2147483520.0));
    const float multiplier = facilityType == FacilityType::FinalDelivery ? GlobalValues::AscencionBonusMultiplier()
                                                                         : GlobalValues::GainsBonusMultiplier();
    const float paid = float(whole) * multiplier + boost * bonusAdder;
    if (ConsumableManager* money = ConsumableManager::Instance()) money->cleanMoney.Increment(paid);
    OnProductionMoney(paid);
    return paid;
}

}  // namespace game
