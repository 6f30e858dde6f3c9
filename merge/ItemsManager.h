// ItemsManager: the items lying in the merge pool, and the only place that makes them: bought, merged,
// restored from the saved record, or replaced after falling into the pit. It decides what a merge makes,
// marks the items the held one may merge with, sums the pool per category for the train, freezes the pool
// when a run starts and unlocks item types when a level is cleared.
#pragma once

#include <vector>

#include "core/PlayerData.h"
#include "core/PoolRecord.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "merge/Category.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemTemplate.h"
#include "merge/ItemToUnlock.h"
#include "merge/ItemType.h"

namespace game {

class Item;

class ItemsManager : public Singleton<ItemsManager, PoolRecord> {
public:
    // News for the train, which lives a floor up. A first chain merge into Oil or Electric sets the record's
    // discovery and trainSkin, then raises the new look (1 or 2) before the product is made.
    static inline eng::Event<int> OnTrainSkinDiscovered;
    // Raised first thing in UnlockItem, which the level flow calls for every completed level: the level
    // clear screen opens before the type is unlocked and the record saved.
    static inline eng::Event<> OnLevelCleared;

    std::vector<ItemEvolutionSO*> itemEvolutions;  // the chains; also the order of the buy panel's rows
    std::vector<eng::Ref<Item>> itemsInScene;      // creation order; items merging have left it
    std::vector<eng::Ref<Item>> itemsMerging;      // in a merge flight: still the player's, so saved
    float div = 25;                                // divides the power sum for the train
    int maxLevel = 3;                              // two items of this level become the next type

    // The train's inputs.
    float Fuel() const { return GetUpgradeValue(Category::Fuel); }
    float Engine() const;
    float Earnings() const { return GetUpgradeValue(Category::Earnings); }
    float GetUpgradeValue(Category _category) const;

    // Every chain of itemEvolutions, in order, back to its first type unlocked and no buys.
    void ResetChains() override;
    // The most saved items put back into the pool. The box's floor is 6 x 6 m and its walls 1.5 m high, so
    // with items of about 0.9 m it holds some 36 a layer; 100 is a heap of three layers, more than the walls
    // keep in. Past that items spill into the pit and are put back without end, and a frame costs about
    // 4 us an item, so a record of thousands would stall the game.
    static constexpr int kMaxItemsInPool = 100;
    // A buy count beyond any price ladder (the price stops at the last step) and far below the int limit
    // that further purchases would overflow.
    static constexpr int kMaxBuyAmount = 1000000;

    // Puts back unlock states, buy counts and the pool's items (dropped in at spawn points); DataManager
    // calls it while loading the record. Entries that name nothing the chains hold are skipped with a log
    // line; items past kMaxItemsInPool are left out and buy counts past kMaxBuyAmount cut, and then the
    // record's text is kept aside (DataManager::KeepLoadedRecordAside).
    void Load(const std::vector<ItemTypeData>* _itemTypeData, const PoolData* _poolData) override;
    // A copy of the template at an entry point of the pool; _pos is not used.
    Item* LoadItem(const ItemTemplate& _item, eng::Vec3 _pos);
    // A purchase of the template's type: into the pool with a push and a balloon, counted, saved.
    Item* BuyItem(const ItemTemplate& _item);
    // The merge product of item1 (dragged) and item2 (dropped on), placed at _pos.
    Item* InstantiateItem(Item& item1, Item& item2, eng::Vec3 _pos);
    Item* InstantiateItem(const ItemTemplate& _item, eng::Vec3 _pos, bool _showBalloon, bool _activeVxf,
                          bool _fromSpecialMerge);

    // The type two top-level items turn into; None for a merge within a type (or no merge).
    ItemType NewMergeResult(const Item& item1, const Item& item2) const;
    const ItemTemplate* GetNewItem(Category _category, const Item& item1, const Item& item2) const;
    const ItemTemplate* GetNextEvolution(Category _category, ItemType _itemType, int _level) const;
    bool IsFinalEvolution(const Item& _item) const;

    void AddItem(Item& _item);
    void RemoveItem(Item& _item);  // the first occurrence, from the pool and from the merges in flight
    // A drop began a merge: the two items leave the pool for the flight; EndMerge when the product is made
    // (or the flight ended another way).
    void StartMerge(Item& item1, Item& item2);
    void EndMerge(Item& _item);
    bool Contains(const Item& _item) const;

    // Marks the items that may merge with the held one; the other overload clears every mark.
    void TogglePhysics(Item& _item);
    void TogglePhysics(bool _triger);
    // The run starts: every item's body stops moving and touching.
    void ChangePhysics();

    void UnlockItem(const ItemToUnlock& _itemToUnlock);
    void UpdateItemInfos(Item& _item) const;
    ItemEvolutionSO* GetEvolutionSO(Category _category) const;

    // The pool's part of the saved record: the items in list order, then those flying into a merge, and
    // every type's unlock and buy count.
    void UpdateData(PlayerData& record) const override;

    template <class V>
    void fields(V& v) {
        v("itemEvolutions", itemEvolutions);
        v("div", div);
        v("maxLevel", maxLevel);
    }

private:
    Item* Place(const ItemTemplate& _item);

    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        OnTrainSkinDiscovered.clear();
        OnLevelCleared.clear();
    });
};

}  // namespace game
