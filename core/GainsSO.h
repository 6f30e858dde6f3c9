// GainsSO: the base production gains, per area and facility type (content/assets/gains.json).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

namespace game {

// The production facility kinds; a facility's kind picks its spots' base gains.
enum class FacilityType {
    ResourceSpawn = 0,
    ResourceDelivery = 1,
    Facility1 = 2,
    Facility2 = 3,
    Facility3 = 4,
    Facility4 = 5,
    FinalDelivery = 6,
    AreaBuilder = 7,
    Storage = 8,
    Negotiation = 9,
    MoneyFarm = 10,
    MoneyLaundry = 11,
    None = 12,
};

inline constexpr std::array<std::string_view, 13> kFacilityTypeNames{
    "ResourceSpawn", "ResourceDelivery", "Facility1",   "Facility2", "Facility3",
    "Facility4",     "FinalDelivery",    "AreaBuilder", "Storage",   "Negotiation",
    "MoneyFarm",     "MoneyLaundry",     "None"};
constexpr std::span<const std::string_view> enumNames(FacilityType) {
    return kFacilityTypeNames;
}

struct Step {
    FacilityType type = FacilityType::None;
    float value = 0;  // base gains of that facility type in that area

    template <class V>
    void fields(V& v) {
        v("type", type, eng::Required{});
        v("value", value);
    }
};

struct AreaGains {
    std::string name;
    std::vector<Step> steps;

    template <class V>
    void fields(V& v) {
        v("name", name);
        v("steps", steps);
    }
};

class GainsSO : public eng::Asset {
public:
    std::vector<AreaGains> areas;  // in the order of the game manager's areas

    template <class V>
    void fields(V& v) {
        v("areas", areas);
    }
};

}  // namespace game
