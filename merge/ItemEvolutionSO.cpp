/*
 * Answers which template a type and level stand for, what it merges into and what the next
 * purchase costs, from one chain's ordered type list. The lookups rest on GetItemType and give
 * null for a miss. Calculate fills the ladders and ends in UpdateValues, which writes each level's
 * index and value; IsFinalEvolution relies on that index. ResetValues and UnlockType change the
 * unlock flags in place, and check tests that types, levels and ladders agree.
 */
#include "merge/ItemEvolutionSO.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/platform/Log.h"

namespace game {
namespace {

size_t levelCount(const std::vector<ItemInfosPerType>& types) {
    size_t n = 0;
    for (const ItemInfosPerType& t : types) n += t.itemInfos.size();
    return n;
}

std::string typeName(ItemType type) {
    return std::string(eng::enumName(type));
}

}  // namespace

ItemInfosPerType* ItemEvolutionSO::GetItemType(ItemType type) {
    for (ItemInfosPerType& t : itemInfosPerType)
        if (t.itemType == type) return &t;
    return nullptr;
}

const ItemInfosPerType* ItemEvolutionSO::GetItemType(ItemType type) const {
    return const_cast<ItemEvolutionSO*>(this)->GetItemType(type);
}

// Matches the level stored in the template, not the list position, and passes over entries without
// a template. Levels count from 1 and positions from 0, so level 3 belongs at index 2.
const ItemInfos* ItemEvolutionSO::GetItemInfos(ItemType type, int level) const {
    const ItemInfosPerType* t = GetItemType(type);
    if (!t) return nullptr;
    for (const ItemInfos& info : t->itemInfos)
        if (info.item && info.item->level == level) return &info;
    return nullptr;
}

const ItemTemplate* ItemEvolutionSO::GetItem(ItemType type, int level) const {
    const ItemInfos* info = GetItemInfos(type, level);
    return info ? info->item : nullptr;
}

const ItemTemplate* ItemEvolutionSO::GetNextEvolution(ItemType type, int level) const {
    return GetItem(type, level + 1);
}

// With maxLevel 5, two Coal of level 5 give Oil of level 1, while two of level 4 give Coal of
// level 5. Gold has no next type, so Gold at level 5 falls through to a search for level 6, which
// is null if the chain stops at 5.
const ItemTemplate* ItemEvolutionSO::GetMergeProduct(ItemType type, int level, int maxLevel) const {
    const ItemType next = NextTypeInChain(type);
    if (level == maxLevel && next != ItemType::None) return GetItem(next, 1);
    return GetNextEvolution(type, level);
}

// Needs the type to end its chain and the level to be last in its list: with five Gold levels,
// level 5 has index 4 and passes. A type or level the chain lacks gives false.
bool ItemEvolutionSO::IsFinalEvolution(ItemType type, int level) const {
    if (!IsLastTypeOfChain(type)) return false;
    const ItemInfosPerType* t = GetItemType(type);
    const ItemInfos* info = GetItemInfos(type, level);
    return t && info && info->index == int(t->itemInfos.size()) - 1;
}

// Purchases so far are the index of the next price. For a ladder of 10, 15, 25, a buyAmount of 0
// costs 10, and one of 7 is held at index 2 and costs 25; a negative count reads entry 0.
int ItemEvolutionSO::GetPrice(const ItemInfosPerType& type) const {
    // Without this test size() - 1 would wrap round to a huge index.
    if (intArray_Price.empty()) return 0;
    const size_t last = intArray_Price.size() - 1;
    return intArray_Price[std::min(size_t(std::max(type.buyAmount, 0)), last)];
}

void ItemEvolutionSO::ResetValues() {
    for (size_t i = 0; i < itemInfosPerType.size(); ++i) {
        itemInfosPerType[i].buyAmount = 0;
        itemInfosPerType[i].isUnlocked = i == 0;
    }
}

bool ItemEvolutionSO::UnlockType(ItemType type) {
    ItemInfosPerType* t = GetItemType(type);
    if (!t) {
        // A level list naming a type of another chain: nothing to unlock here, and nothing to save.
        eng::Log::warning("The " + std::string(eng::enumName(category)) + " chain holds no " + typeName(type) +
                          "; its unlock is skipped");
        return false;
    }
    if (t->isUnlocked) return false;
    t->isUnlocked = true;
    return true;
}

void ItemEvolutionSO::Calculate() {
    intArray_Price = CalculateIntParameters(balancingParameters_Price);
    if (balancingParameters_Value.roundToInt) {
        intArray_Value = CalculateIntParameters(balancingParameters_Value);
        // UpdateValues reads just the float ladder, so whole-number values must be copied into it.
        floatArray_Value.assign(intArray_Value.begin(), intArray_Value.end());
    } else {
        floatArray_Value = CalculateFloatParameters(balancingParameters_Value);
    }
    UpdateValues();
}

// Throws before touching any level when there are too few entries. With types of 3 and 2 levels,
// offset is 0 and then 3, so the second level of the second type takes entry 4.
void ItemEvolutionSO::UpdateValues() {
    if (floatArray_Value.size() < levelCount(itemInfosPerType))
        throw std::invalid_argument(file() + ": floatArray_Value has " +
                                    std::to_string(floatArray_Value.size()) + " entries for " +
                                    std::to_string(levelCount(itemInfosPerType)) + " levels");
    size_t offset = 0;
    for (ItemInfosPerType& t : itemInfosPerType) {
        for (size_t j = 0; j < t.itemInfos.size(); ++j) {
            t.itemInfos[j].index = int(j);
            t.itemInfos[j].value = floatArray_Value[offset + j];
        }
        offset += t.itemInfos.size();
    }
}

void ItemEvolutionSO::check(eng::FieldProblems& p) const {
    if (category == Category::None) p.fail("category", "must name the chain's category, not None");
    for (const BalancingParameters* bp : {&balancingParameters_Value, &balancingParameters_Price})
        if (curveSO && !curveSO->GetCurve(bp->curveType))
            p.fail(bp == &balancingParameters_Price ? "balancingParameters_Price.curveType"
                                                    : "balancingParameters_Value.curveType",
                   "names a curve the curve set lacks: " + std::string(eng::enumName(bp->curveType)));
    if (floatArray_Value.size() != levelCount(itemInfosPerType))
        p.fail("floatArray_Value", "has " + std::to_string(floatArray_Value.size()) +
                                       " entries, but the chain has " +
                                       std::to_string(levelCount(itemInfosPerType)) + " levels");

    for (size_t i = 0; i < itemInfosPerType.size(); ++i) {
        const ItemInfosPerType& t = itemInfosPerType[i];
        const std::string at = "itemInfosPerType[" + std::to_string(i) + "]";
        if (t.itemType == ItemType::None) p.fail(at + ".itemType", "must name a type, not None");
        // Looks back only, so a repeated pair is reported once, at the later place. GetItemType
        // would find just the first of the two.
        for (size_t k = 0; k < i; ++k)
            if (itemInfosPerType[k].itemType == t.itemType)
                p.fail(at + ".itemType",
                       "repeats " + typeName(t.itemType) + " of itemInfosPerType[" + std::to_string(k) + "]");
        // The merge order is the code's: a type that merges on must be followed by the type it merges into.
        const ItemType next = NextTypeInChain(t.itemType);
        // Past the end counts as None, which is what the last type must merge into: Gold in last
        // place passes, while Electric followed by Bolt fails.
        const ItemType listed =
            i + 1 < itemInfosPerType.size() ? itemInfosPerType[i + 1].itemType : ItemType::None;
        if (next != listed)
            p.fail(at + ".itemType", typeName(t.itemType) + " merges into " + typeName(next) +
                                         ", so the next type of the chain must be " + typeName(next) +
                                         ", not " + typeName(listed));
        for (size_t j = 0; j < t.itemInfos.size(); ++j) {
            const ItemInfos& info = t.itemInfos[j];
            const std::string level = at + ".itemInfos[" + std::to_string(j) + "]";
            if (info.index != int(j))
                p.fail(level + ".index", "must be " + std::to_string(j) + ", its position");
            const ItemTemplate* item = info.item;
            if (!item) continue;
            if (item->category != category || item->itemType != t.itemType || item->level != int(j) + 1)
                p.fail(level + ".item",
                       "'" + item->reference() + "' is a " + std::string(eng::enumName(item->category)) + " " +
                           typeName(item->itemType) + " of level " + std::to_string(item->level) +
                           "; this place needs a " + std::string(eng::enumName(category)) + " " +
                           typeName(t.itemType) + " of level " + std::to_string(j + 1));
        }
    }
}

}  // namespace game
