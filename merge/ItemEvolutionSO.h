// ItemEvolutionSO: one item chain (content/assets/items/<chain>.json): its types in merge order with their
// levels, templates and values, the price ladder every type of the chain climbs, and, as run-time state that
// survives scene loads, each type's unlock flag and buy count.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "core/BalancingParameters.h"
#include "core/CurveCalculator.h"
#include "merge/Category.h"
#include "merge/ItemInfosPerType.h"
#include "merge/ItemType.h"

namespace game {

class ItemEvolutionSO : public CurveCalculator {
public:
    BalancingParameters balancingParameters_Value;
    std::vector<float> floatArray_Value;  // one entry per level of every type, types in chain order
    BalancingParameters balancingParameters_Price;
    std::vector<int> intArray_Price;  // entry n: price of the (n+1)-th purchase of a type
    Category category = Category::None;
    std::vector<ItemInfosPerType> itemInfosPerType;  // chain order
    std::vector<int> intArray_Value;                 // the value ladder when generated as integers

    // ---- lookups; null when the chain does not hold what is asked -----------------------------------------
    ItemInfosPerType* GetItemType(ItemType type);
    const ItemInfosPerType* GetItemType(ItemType type) const;
    // The first level of that type whose template has that level.
    const ItemInfos* GetItemInfos(ItemType type, int level) const;
    const ItemTemplate* GetItem(ItemType type, int level) const;
    // The template one level up within the same type.
    const ItemTemplate* GetNextEvolution(ItemType type, int level) const;
    // What two equal items of (type, level) make: one level up, or at maxLevel the first level of the next
    // type of the chain.
    const ItemTemplate* GetMergeProduct(ItemType type, int level, int maxLevel) const;
    // The top level of a chain's last type merges no further.
    bool IsFinalEvolution(ItemType type, int level) const;

    // The price of the type's next purchase. Past the end of the ladder the price stays at its last entry.
    int GetPrice(const ItemInfosPerType& type) const;

    // ---- run-time state -----------------------------------------------------------------------------------
    // A fresh game: only the first type can be bought, nothing bought yet.
    void ResetValues();
    // Marks the type buyable; false (nothing changes) when it already was or the chain does not hold it.
    bool UnlockType(ItemType type);

    // ---- authoring ----------------------------------------------------------------------------------------
    // Regenerates the price and value ladders from their parameters, then spreads the values.
    void Calculate() override;
    // Gives every level its value from floatArray_Value, running through the types in chain order.
    void UpdateValues();

    template <class V>
    void fields(V& v) {
        CurveCalculator::fields(v);
        v("balancingParameters_Value", balancingParameters_Value);
        v("floatArray_Value", floatArray_Value);
        v("balancingParameters_Price", balancingParameters_Price);
        v("intArray_Price", intArray_Price, eng::NotEmpty{});
        v("category", category, eng::Required{});
        v("itemInfosPerType", itemInfosPerType, eng::NotEmpty{});
        v("intArray_Value", intArray_Value);
    }
    void check(eng::FieldProblems& p) const;
};

}  // namespace game
