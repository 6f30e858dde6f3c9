/*
 * Answers questions about an upgrade's level, value and price from the shared table, and carries
 * out the standard purchase. The queries go through GetUpgrade, which gives null when the table is
 * unset or lacks the kind, and most then fall back to a neutral result. The current level is the
 * index into both prices and values, so raising it in StandardPurchase changes what later queries
 * return.
 */
#include "progression/Upgradable.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "core/ConsumableManager.h"
#include "engine/platform/Log.h"

namespace game {
namespace {

// Levels stay inside the tables by authoring (the content check); the clamp only keeps a bad table from
// reading past its end.
template <class T>
T entryAt(const std::vector<T>& table, int index) {
    if (table.empty()) return T{};
    // With three entries, index 5 reads entry 2 and index -1 reads entry 0.
    return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

Upgrade* Upgradable::GetUpgrade(UpgradeType _type) const {
    return upgradesSO ? upgradesSO->upgradesInfo.GetUpgrade(_type) : nullptr;
}

int Upgradable::GetUpgradeLevel(UpgradeType _type) const {
    const Upgrade* u = GetUpgrade(_type);
    return u ? u->level : 1;
}

float Upgradable::GetUpgradeValue(UpgradeType _type) const {
    const Upgrade* u = GetUpgrade(_type);
    return u ? entryAt(u->values, u->level) : 1.0f;
}

int Upgradable::GetUpgradeMaxLevel(UpgradeType _type) const {
    const Upgrade* u = GetUpgrade(_type);
    return u ? u->MaxLevel() : 1;
}

bool Upgradable::CheckMaxLevel(UpgradeType _type) const {
    return GetUpgradeLevel(_type) >= GetUpgradeMaxLevel(_type);
}

float Upgradable::GetCompletionRatio(UpgradeType _type) const {
    const int max = GetUpgradeMaxLevel(_type);
    // A one-entry table is bought out from the start.
    if (max <= 0) return 100.0f;
    // Level 3 with a top level of 4 gives 75.
    return static_cast<float>(GetUpgradeLevel(_type)) * 100.0f / static_cast<float>(max);
}

eng::SpriteName Upgradable::GetIcon(UpgradeType _type) const {
    const Upgrade* u = GetUpgrade(_type);
    return u ? u->icon : eng::SpriteName{};
}

bool Upgradable::HasUpgradeAvailable(UpgradeType _type) const {
    ConsumableManager* money = ConsumableManager::Instance();
    if (!money) return false;
    return money->GetConsumable(consumableType()).HasEnough(GetUpgradePrice(_type));
}

// Needs upgradesSO to be set, as there is no fallback here; the returned reference points into
// that asset.
const std::string& Upgradable::upgradeName() const {
    return upgradesSO->upgradesInfo.name;
}

const std::string& Upgradable::description() const {
    return upgradesSO->upgradesInfo.description;
}

ConsumableType Upgradable::consumableType() const {
    return upgradesSO ? upgradesSO->upgradesInfo.consumableType : ConsumableType::CleanMoney;
}

void Upgradable::Load(int) {
    Setup();
}

float Upgradable::GetUpgradePrice(UpgradeType _type) const {
    const Upgrade* u = GetUpgrade(_type);
    return u ? static_cast<float>(entryAt(u->price, u->level)) : 1.0f;
}

void Upgradable::DoUpgrade(UpgradeType _type) {
    eng::Log::info("Upgrade_" + std::string(eng::enumName(_type)));
}

bool Upgradable::StandardPurchase(UpgradeType _type) {
    // A kind the table lacks reads as level 1 of 1, so it is already refused here.
    if (CheckMaxLevel(_type)) return false;
    Upgrade* u = GetUpgrade(_type);
    ConsumableManager* money = ConsumableManager::Instance();
    if (!u || !money) return false;
    // Must be read before the level goes up, because the current level selects the price: going
    // from 2 to 3 costs price[2]. The call is virtual, so a subclass's own price is the one
    // charged.
    const float price = GetUpgradePrice(_type);
    Consumable& c = money->GetConsumable(consumableType());
    if (!c.HasEnough(price)) return false;
    c.Consume(price);
    u->level += 1;
    return true;
}

}  // namespace game
