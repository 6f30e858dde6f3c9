// AreaInfo: what an area costs (content/assets/areas/<name>.json).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/ConsumableType.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

namespace game {

class AreaInfo : public eng::Asset {
public:
    float price = 0;
    ConsumableType priceType = ConsumableType::CleanMoney;

    template <class V>
    void fields(V& v) {
        v("price", price, eng::AtLeast{0});
        // Content sees the price type through Currency, which limits the names to three. The casts
        // carry the bare number across, so both enums must agree on those values.
        v.property(
            "priceType", [&] { return static_cast<Currency>(priceType); },
            [&](Currency c) { priceType = static_cast<ConsumableType>(c); });
    }

private:
    enum class Currency { CleanMoney = 0, DirtyMoney = 1, Diamond = 2 };
    // Names are listed in order of enum value, so a new currency needs its entry at the matching
    // index.
    static constexpr std::array<std::string_view, 3> kCurrencyNames{"CleanMoney", "DirtyMoney", "Diamond"};
    friend constexpr std::span<const std::string_view> enumNames(Currency) { return kCurrencyNames; }
};

}  // namespace game
