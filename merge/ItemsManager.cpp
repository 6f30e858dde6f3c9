/*
 * Keeps the lists of live items and turns purchases, merges and saved records into new ones. Items
 * are made through Place and then entered by AddItem, since sums, partner search and saving work
 * from the lists. StartMerge moves a pair from itemsInScene to itemsMerging, InstantiateItem makes
 * the product, and EndMerge drops an old item. Templates, unlock flags and buy counts come from
 * the chain assets, found by category. Load writes a saved record into chains and pool, and
 * UpdateData gathers that state for the next one.
 */
#include "merge/ItemsManager.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "core/DataManager.h"
#include "core/TutorialHooks.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "merge/Item.h"
#include "merge/Pool.h"

namespace game {
namespace {

std::string describe(int category, int itemType, int level) {
    return "category " + std::to_string(category) + ", item type " + std::to_string(itemType) + ", level " +
           std::to_string(level);
}

bool validCategory(int category) {
    return category > static_cast<int>(Category::None) && category <= static_cast<int>(Category::Earnings);
}

bool validItemType(int itemType) {
    return itemType > static_cast<int>(ItemType::None) && itemType <= static_cast<int>(ItemType::Gold);
}

}  // namespace

// ---- sums -------------------------------------------------------------------------------------------------

float ItemsManager::GetUpgradeValue(Category _category) const {
    // Items in itemsMerging are left out, so a merging pair adds nothing until its product is
    // listed.
    float sum = 0;
    for (const eng::Ref<Item>& ref : itemsInScene)
        if (const Item* item = ref.get(); item && item->category == _category) sum += item->value;
    return sum;
}

float ItemsManager::Engine() const {
    const float power = GetUpgradeValue(Category::Power);
    return power == 0 ? 0 : power / div;
}

// ---- making items -----------------------------------------------------------------------------------------

void ItemsManager::ResetChains() {
    // Unlock flags and buy counts stay in the chain assets across scene loads, so a fresh game has
    // to clear them.
    for (ItemEvolutionSO* chain : itemEvolutions)
        if (chain) chain->ResetValues();
}

// A null argument counts as an empty list. Types the record does not name keep the state their
// chain already has, because Load itself resets nothing.
void ItemsManager::Load(const std::vector<ItemTypeData>* _itemTypeData, const PoolData* _poolData) {
    static const std::vector<ItemTypeData> kNoTypes;
    static const std::vector<ItemsInPoolData> kNoItems;
    const std::vector<ItemTypeData>& types = _itemTypeData ? *_itemTypeData : kNoTypes;
    const std::vector<ItemsInPoolData>& items = _poolData ? _poolData->itemsInPoolInfos : kNoItems;

    Pool* pool = Pool::Instance();
    eng::SceneObject* wall = pool ? pool->poolWall.get() : nullptr;
    // The wall is off while items are set down and comes back on in the last line; a return added
    // in between would leave it off.
    if (wall) wall->setActive(false);

    DataManager* data = DataManager::Instance();
    int cut = 0;
    for (const ItemTypeData& entry : types) {
        ItemEvolutionSO* chain =
            validCategory(entry.category) ? GetEvolutionSO(Category(entry.category)) : nullptr;
        ItemInfosPerType* type =
            chain && validItemType(entry.itemType) ? chain->GetItemType(ItemType(entry.itemType)) : nullptr;
        if (!type) {
            eng::Log::warning("Saved item type data names no type of the chains (" +
                              describe(entry.category, entry.itemType, 0) + "); skipped");
            continue;
        }
        // The count indexes the price ladder (clamped at its end there); below zero it means nothing.
        if (entry.buyAmount < 0) {
            eng::Log::warning("Saved item type data has a negative buy count " +
                              std::to_string(entry.buyAmount) + " (" +
                              describe(entry.category, entry.itemType, 0) + "); skipped");
            // This drops the whole entry, its unlock flag included.
            continue;
        }
        type->isUnlocked = entry.isUnlocked;
        type->buyAmount = std::min(entry.buyAmount, kMaxBuyAmount);
        if (entry.buyAmount > kMaxBuyAmount) {
            ++cut;
            eng::Log::warning("Saved buy count " + std::to_string(entry.buyAmount) + " (" +
                              describe(entry.category, entry.itemType, 0) + ") is cut to " +
                              std::to_string(kMaxBuyAmount));
        }
    }
    if (cut > 0 && data) data->KeepLoadedRecordAside(std::to_string(cut) + " buy count(s) were out of range");

    // Entries past the limit are not made, only summed up in the log below. Skipped entries use up
    // the limit too: were it 50 with 53 items saved, entries 0 to 49 would be tried and 50 to 52
    // left out.
    const size_t taken = std::min(items.size(), size_t(kMaxItemsInPool));
    int restored = 0;
    for (size_t i = 0; i < taken; ++i) {
        const ItemsInPoolData& entry = items[i];
        const ItemEvolutionSO* chain =
            validCategory(entry.category) ? GetEvolutionSO(Category(entry.category)) : nullptr;
        const ItemTemplate* item = chain && validItemType(entry.itemType)
                                       ? chain->GetItem(ItemType(entry.itemType), entry.level)
                                       : nullptr;
        if (!item) {
            eng::Log::warning("A saved pool item names nothing the chains hold (" +
                              describe(entry.category, entry.itemType, entry.level) + "); skipped");
            continue;
        }
        // Side by side, not all at the four spawn points: a big pool dropped on one spot bursts over the
        // walls.
        Item* placed = Place(*item);
        // restored rises only for items really made, so a skipped entry leaves no gap in the
        // sequence of restore points.
        if (pool) placed->transform().setPosition(pool->RestorePoint(restored));
        AddItem(*placed);
        ++restored;
    }
    if (taken < items.size()) {
        std::map<std::tuple<int, int, int>, int> left;
        for (size_t i = taken; i < items.size(); ++i)
            ++left[{items[i].category, items[i].itemType, items[i].level}];
        std::string what;
        for (const auto& [key, count] : left) {
            const auto [category, itemType, level] = key;
            if (!what.empty()) what += "; ";
            what += std::to_string(count) + " x " + describe(category, itemType, level);
        }
        const std::string why = "the saved pool holds " + std::to_string(items.size()) +
                                " items, the pool at most " + std::to_string(kMaxItemsInPool);
        eng::Log::error("Not all saved items were put back: " + why + "; left out: " + what);
        if (data) data->KeepLoadedRecordAside(why);
    }

    if (wall) wall->setActive(true);
}

// Makes the item at a spawn point, or at the manager's own transform when there is no pool. It
// does not list the item; a caller that forgets AddItem leaves it out of sums, partner search and
// saves.
Item* ItemsManager::Place(const ItemTemplate& _item) {
    Pool* pool = Pool::Instance();
    eng::Transform& at = pool ? pool->PointToSpawn() : transform();
    return &Item::Instantiate(_item, at);
}

Item* ItemsManager::LoadItem(const ItemTemplate& _item, eng::Vec3) {
    Item* item = Place(_item);
    AddItem(*item);
    return item;
}

// Listing the item and raising the count come before SaveData, so that both are already in the
// state UpdateData collects. No money is checked or taken here.
Item* ItemsManager::BuyItem(const ItemTemplate& _item) {
    Item* item = Place(_item);
    AddItem(*item);
    item->ApplyRandomForce();
    item->PopEffect();
    item->ShowBalloon();
    // Stays 0 when the chain or type is not found, which keeps the Coal step below from
    // completing.
    int bought = 0;
    if (ItemEvolutionSO* chain = GetEvolutionSO(_item.category))
        if (ItemInfosPerType* type = chain->GetItemType(_item.itemType)) bought = ++type->buyAmount;
    // The Coal lesson asks for two in the tank, counted over the whole game.
    if (_item.itemType == ItemType::Coal && bought >= 2)
        TutorialHooks::CompleteStep(TutorialStepName::BuyCoal);
    if (_item.itemType == ItemType::Bolt) TutorialHooks::CompleteStep(TutorialStepName::BuyEnginePart);
    if (_item.itemType == ItemType::Ticket) TutorialHooks::CompleteStep(TutorialStepName::BuyTicket);
    if (DataManager* data = DataManager::Instance()) data->SaveData();
    return item;
}

// A pair at maxLevel turns into the first level of the next type; otherwise the product is one
// level up. Two Coal at maxLevel give Oil of level 1, two below it give Coal one level higher. The
// second case looks at item1 alone, so the caller must pass equal items.
Item* ItemsManager::InstantiateItem(Item& item1, Item& item2, eng::Vec3 _pos) {
    const ItemType result = NewMergeResult(item1, item2);
    bool special = false;
    const ItemTemplate* product = nullptr;
    if (result != ItemType::None) {
        if (DataManager* data = DataManager::Instance()) {
            PlayerData& record = data->Player_Data;
            // The flag is set together with the skin, so later merges of this kind neither
            // announce the discovery nor change trainSkin again.
            if (result == ItemType::Electric && !record.electricDiscovered) {
                record.electricDiscovered = true;
                record.trainSkin = 2;
                OnTrainSkinDiscovered(2);
            } else if (result == ItemType::Oil && !record.oilDiscovered) {
                record.oilDiscovered = true;
                record.trainSkin = 1;
                OnTrainSkinDiscovered(1);
            }
        }
        product = GetNewItem(item1.category, item1, item2);
        special = true;
    } else {
        product = GetNextEvolution(item1.category, item1.itemType, item1.level);
    }
    // Reached when the chain is absent or lacks the level, for example above the top of its last
    // type. The caller gets null and must allow for it.
    if (!product) {
        eng::Log::error("No merge product for " +
                        describe(int(item1.category), int(item1.itemType), item1.level) +
                        " in the chains; the two items are lost");
        return nullptr;
    }
    return InstantiateItem(*product, _pos, true, true, special);
}

Item* ItemsManager::InstantiateItem(const ItemTemplate& _item, eng::Vec3 _pos, bool _showBalloon,
                                    bool _activeVxf, bool _fromSpecialMerge) {
    Item* item = Place(_item);
    item->transform().setPosition(_pos);
    if (_showBalloon) {
        // Scale goes to zero before Spawn is called. Without _showBalloon the item keeps its
        // scale, and the other two flags have no effect.
        item->transform().setLocalScale(eng::Vec3::zero());
        item->Spawn(_activeVxf, _fromSpecialMerge, 0);
    }
    AddItem(*item);
    return item;
}

// ---- the chains -------------------------------------------------------------------------------------------

ItemType ItemsManager::NewMergeResult(const Item& item1, const Item& item2) const {
    // None covers unequal items, items not at maxLevel and the last type of a chain;
    // InstantiateItem takes it as a plain step up.
    if (item1.level != maxLevel || item2.level != item1.level) return ItemType::None;
    if (item2.itemType != item1.itemType) return ItemType::None;
    return NextTypeInChain(item1.itemType);
}

const ItemTemplate* ItemsManager::GetNewItem(Category _category, const Item& item1, const Item& item2) const {
    const ItemEvolutionSO* chain = GetEvolutionSO(_category);
    return chain ? chain->GetItem(NewMergeResult(item1, item2), 1) : nullptr;
}

const ItemTemplate* ItemsManager::GetNextEvolution(Category _category, ItemType _itemType, int _level) const {
    const ItemEvolutionSO* chain = GetEvolutionSO(_category);
    return chain ? chain->GetNextEvolution(_itemType, _level) : nullptr;
}

bool ItemsManager::IsFinalEvolution(const Item& _item) const {
    const ItemEvolutionSO* chain = GetEvolutionSO(_item.category);
    return chain && chain->IsFinalEvolution(_item.itemType, _item.level);
}

// Hands out a writable chain even from a const manager: what BuyItem and UnlockItem change through
// it is the shared asset's state.
ItemEvolutionSO* ItemsManager::GetEvolutionSO(Category _category) const {
    for (ItemEvolutionSO* chain : itemEvolutions)
        if (chain && chain->category == _category) return chain;
    return nullptr;
}

// A level the chain lacks leaves the item's old value in place.
void ItemsManager::UpdateItemInfos(Item& _item) const {
    const ItemEvolutionSO* chain = GetEvolutionSO(_item.category);
    if (const ItemInfos* info = chain ? chain->GetItemInfos(_item.itemType, _item.level) : nullptr)
        _item.value = info->value;
}

// ---- the list ---------------------------------------------------------------------------------------------

void ItemsManager::AddItem(Item& _item) {
    itemsInScene.emplace_back(&_item);
}

void ItemsManager::RemoveItem(Item& _item) {
    for (std::vector<eng::Ref<Item>>* list : {&itemsInScene, &itemsMerging}) {
        const auto it = std::find(list->begin(), list->end(), eng::Ref<Item>(&_item));
        if (it != list->end()) list->erase(it);
    }
}

// Both are taken out of the lists before joining itemsMerging, so each is held once; an item in
// both lists would be saved twice by UpdateData.
void ItemsManager::StartMerge(Item& item1, Item& item2) {
    RemoveItem(item2);
    RemoveItem(item1);
    itemsMerging.emplace_back(&item1);
    itemsMerging.emplace_back(&item2);
}

void ItemsManager::EndMerge(Item& _item) {
    const auto it = std::find(itemsMerging.begin(), itemsMerging.end(), eng::Ref<Item>(&_item));
    if (it != itemsMerging.end()) itemsMerging.erase(it);
}

// Items in the middle of a merge are not in this list and give false.
bool ItemsManager::Contains(const Item& _item) const {
    return std::find(itemsInScene.begin(), itemsInScene.end(), &_item) != itemsInScene.end();
}

void ItemsManager::TogglePhysics(Item& _item) {
    // Depends on the held item alone, so it is worked out once. If it is true, no item can be a
    // partner.
    const bool heldIsFinal = IsFinalEvolution(_item);
    for (const eng::Ref<Item>& ref : itemsInScene) {
        Item* x = ref.get();
        if (!x) continue;
        const bool partner = !x->isHoldingMe && !heldIsFinal && !IsFinalEvolution(*x) &&
                             x->category == _item.category && x->level == _item.level &&
                             x->itemType == _item.itemType && !x->isMerging;
        // Passes false as well, so items that matched an earlier held item are switched back.
        x->CanMerge(partner);
    }
}

void ItemsManager::TogglePhysics(bool) {
    for (const eng::Ref<Item>& ref : itemsInScene)
        if (Item* x = ref.get(); x && !x->isHoldingMe) x->CanMerge(false);
}

void ItemsManager::ChangePhysics() {
    for (const eng::Ref<Item>& ref : itemsInScene) {
        Item* x = ref.get();
        eng::Rigidbody* body = x ? x->rb.get() : nullptr;
        if (!body) continue;
        // Takes the listed items out of the simulation: a kinematic body no longer answers to
        // forces, and the next line stops its collisions.
        body->setKinematic(true);
        body->setDetectCollisions(false);
    }
}

void ItemsManager::UnlockItem(const ItemToUnlock& _itemToUnlock) {
    // Comes before the tests below, so it runs even for a level that unlocks nothing.
    OnLevelCleared();
    if (_itemToUnlock.category == Category::None) return;
    ItemEvolutionSO* chain = GetEvolutionSO(_itemToUnlock.category);
    if (!chain) {
        eng::Log::warning("No chain of category " + std::string(eng::enumName(_itemToUnlock.category)) +
                          " to unlock " + std::string(eng::enumName(_itemToUnlock.itemType)) + " in; skipped");
        return;
    }
    if (!chain->UnlockType(_itemToUnlock.itemType)) return;
    if (DataManager* data = DataManager::Instance()) data->SaveData();
}

// ---- the record -------------------------------------------------------------------------------------------

void ItemsManager::UpdateData(PlayerData& record) const {
    PoolData pool;
    pool.itemsInPoolInfos.reserve(itemsInScene.size() + itemsMerging.size());
    // Items in flight are saved as the two they still are: a reload puts both back to merge again.
    for (const std::vector<eng::Ref<Item>>* list : {&itemsInScene, &itemsMerging}) {
        for (const eng::Ref<Item>& ref : *list) {
            const Item* item = ref.get();
            if (!item) continue;
            ItemsInPoolData entry;
            entry.level = item->level;
            entry.category = static_cast<int>(item->category);
            entry.itemType = static_cast<int>(item->itemType);
            // Load does not use this position; it sets items out by RestorePoint.
            entry.position = item->transform().position();
            pool.itemsInPoolInfos.push_back(entry);
        }
    }
    record.poolData = std::move(pool);

    // Emptied first, so that repeated saves do not pile up entries; then each type gets one,
    // locked types included.
    record.itemTypeData.clear();
    for (const ItemEvolutionSO* chain : itemEvolutions) {
        if (!chain) continue;
        for (const ItemInfosPerType& type : chain->itemInfosPerType)
            record.itemTypeData.push_back({static_cast<int>(chain->category), static_cast<int>(type.itemType),
                                           type.isUnlocked, type.buyAmount});
    }
}

}  // namespace game
