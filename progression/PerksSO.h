// PerksSO: the perk tree (content/assets/perks.json): per perk its level chain, each level's price in
// prestige points and the bonus in percent while it is the current level. Entry 0 is owned from the start.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"

namespace game {

enum class PerkType { none = 0, TapBoost = 1, GainsBonus = 2, AscensionBonus = 3 };
inline constexpr std::array<std::string_view, 4> kPerkTypeNames{"none", "TapBoost", "GainsBonus",
                                                                "AscensionBonus"};
constexpr std::span<const std::string_view> enumNames(PerkType) { return kPerkTypeNames; }

enum class BranchSide { Right = 0, Left = 1 };
inline constexpr std::array<std::string_view, 2> kBranchSideNames{"Right", "Left"};
constexpr std::span<const std::string_view> enumNames(BranchSide) { return kBranchSideNames; }

struct PerksLevel {
    int index = 0;  // the level this entry grants
    eng::SpriteName icon;
    bool isUnlocked = false;  // designer mark; nothing reads it
    eng::Vec2 price_value;    // x: price in points to reach the level; y: bonus in percent while current

    template <class V>
    void fields(V& v) {
        v("index", index);
        v("icon", icon);
        v("isUnlocked", isUnlocked);
        v("price_value", price_value);
    }
};

struct PerksInfo {
    int index = 0;  // position in perksInfos; decides the connector lines
    std::string name;
    std::string description;
    PerkType type = PerkType::none;
    std::vector<PerksLevel> perksLevels;

    int MaxLevel() const { return perksLevels.empty() ? 0 : int(perksLevels.size()) - 1; }

    template <class V>
    void fields(V& v) {
        v("index", index);
        v("name", name);
        v("description", description);
        v("type", type);
        v("perksLevels", perksLevels);
    }
};

class PerksSO : public eng::Asset {
public:
    std::vector<PerksInfo> perksInfos;  // panel order, top to bottom

    // The first perk of that type, or null.
    const PerksInfo* GetPerkInfo(PerkType _type) const;

    template <class V>
    void fields(V& v) {
        v("perksInfos", perksInfos);
    }
    // Every perk needs a level to buy beside its level 0, prices that are not negative, and entries whose
    // index is their place.
    void check(eng::FieldProblems& p) const;
};

}  // namespace game
