// Upgrade: one kind of improvement in an upgrade table: the level reached (run-time state kept in the asset,
// so every upgradable sharing the asset shares it), what the next level costs and what each level is worth.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "core/BalancingParameters.h"
#include "progression/UpgradeType.h"

namespace game {

struct Upgrade {
    UpgradeType type = UpgradeType::Force;
    int level = 0;  // index into price and values; buttons show level + 1
    eng::SpriteName icon;
    BalancingParameters balancingParameters_Price;
    std::vector<int> price;  // price[i] buys level i + 1; the last entry is never charged
    BalancingParameters balancingParameters_Values;
    std::vector<float> values;       // values[i] is the effect at level i; at least as long as price
    std::string aditionalValueText;  // unit printed after a value

    int MaxLevel() const { return static_cast<int>(price.size()) - 1; }

    template <class V>
    void fields(V& v) {
        v("type", type, eng::Required{});
        v("level", level, eng::AtLeast{0});
        v("icon", icon);
        v("balancingParameters_Price", balancingParameters_Price);
        v("price", price, eng::NotEmpty{});
        v("balancingParameters_Values", balancingParameters_Values);
        v("values", values, eng::NotEmpty{});
        v("aditionalValueText", aditionalValueText);
    }
    void check(eng::FieldProblems& p) const;
};

}  // namespace game
