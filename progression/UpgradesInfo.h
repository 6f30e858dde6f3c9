// UpgradesInfo: an upgrade table: its display texts, the one currency every level of it is paid in, and the
// kinds it offers in display order. Each kind occurs once; a lookup takes the first match.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "core/ConsumableType.h"
#include "progression/Upgrade.h"
#include "progression/UpgradeType.h"

namespace game {

struct UpgradesInfo {
    std::string name;
    std::string description;
    ConsumableType consumableType = ConsumableType::CleanMoney;
    std::vector<Upgrade> upgrades;

    Upgrade* GetUpgrade(UpgradeType _type);
    const Upgrade* GetUpgrade(UpgradeType _type) const;

    template <class V>
    void fields(V& v);
    void check(eng::FieldProblems& p) const;

private:
    // Content names the currency by its name ("CleanMoney"); these mirror ConsumableType's values.
    enum class CurrencyName { CleanMoney = 0, DirtyMoney = 1, Diamond = 2 };
    friend constexpr std::span<const std::string_view> enumNames(CurrencyName) { return kCurrencyNames; }
    static constexpr std::array<std::string_view, 3> kCurrencyNames{"CleanMoney", "DirtyMoney", "Diamond"};
};

template <class V>
void UpgradesInfo::fields(V& v) {
    v("name", name);
    v("description", description);
    v.property(
        "consumableType", [&] { return static_cast<CurrencyName>(consumableType); },
        [&](CurrencyName c) { consumableType = static_cast<ConsumableType>(c); });
    v("upgrades", upgrades);
}

}  // namespace game
