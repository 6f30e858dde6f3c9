// UpgradeType: the kinds of improvement an upgrade table can offer, stored as these numbers. Kinds 0-3 belong
// to the train, the rest to the production layer; the spelling is the designers' and part of the content.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

enum class UpgradeType : int {
    Force = 0,
    Gas = 1,
    NewCart = 2,
    Gains = 3,
    Speed = 4,
    Capacity = 5,
    Quality = 6,
    Quantitative = 7,
    WorkerCapacity = 8,
    Frequency = 9,
    none = 10,
    workerAmount = 11,
    proccessSpeed = 12,
    gainsMultiply = 13,
    pyramids = 14,
    offlineTime = 15,
    newHouse = 16,
    autoAscend = 17,
    builderSpeed = 18,
};

inline constexpr std::array<std::string_view, 19> kUpgradeTypeNames{
    "Force",       "Gas",          "NewCart",       "Gains",          "Speed",
    "Capacity",    "Quality",      "Quantitative",  "WorkerCapacity", "Frequency",
    "none",        "workerAmount", "proccessSpeed", "gainsMultiply",  "pyramids",
    "offlineTime", "newHouse",     "autoAscend",    "builderSpeed"};
constexpr std::span<const std::string_view> enumNames(UpgradeType) {
    return kUpgradeTypeNames;
}

}  // namespace game
