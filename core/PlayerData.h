// The saved record: everything the player has earned, kept in memory by DataManager and stored as one JSON
// text (see PlayerDataJson). Plain data; each record lists its fields once in fields(V&), and that list, in
// its order, is the stored key order for both the writer and the reader.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// The running flying boost; all zero when none runs.
struct FlyingBoostData {
    float multiplier = 0;
    double duration = 0;          // seconds left
    double originalDuration = 0;  // full length in seconds

    bool operator==(const FlyingBoostData&) const = default;
    template <class V>
    void fields(V& v) {
        v("multiplier", multiplier);
        v("duration", duration);
        v("originalDuration", originalDuration);
    }
};

struct UpgradableInfo {
    std::vector<int> upgradeLevels;

    bool operator==(const UpgradableInfo&) const = default;
    template <class V>
    void fields(V& v) {
        v("upgradeLevels", upgradeLevels);
    }
};

// Category and item type are the merge pool's enumerations, kept here as the stored numbers; the pool
// checks them when it restores the items.
struct ItemsInPoolData {
    int level = 0;
    int category = 0;
    int itemType = 0;
    eng::Vec3 position;  // where the item lay; restoring drops items at spawn points instead

    bool operator==(const ItemsInPoolData&) const = default;
    template <class V>
    void fields(V& v) {
        v("level", level);
        v("category", category);
        v("itemType", itemType);
        v("position", position);
    }
};

struct PoolData {
    std::vector<ItemsInPoolData> itemsInPoolInfos;

    bool operator==(const PoolData&) const = default;
    template <class V>
    void fields(V& v) {
        v("itemsInPoolInfos", itemsInPoolInfos);
    }
};

struct ItemTypeData {
    int category = 0;
    int itemType = 0;
    bool isUnlocked = false;
    int buyAmount = 0;

    bool operator==(const ItemTypeData&) const = default;
    template <class V>
    void fields(V& v) {
        v("category", category);
        v("itemType", itemType);
        v("isUnlocked", isUnlocked);
        v("buyAmount", buyAmount);
    }
};

struct MissionsInfosToSave {
    int missionLevel = 0;
    float currentValueToTarget = 0;
    bool missionComplete = false;

    bool operator==(const MissionsInfosToSave&) const = default;
    template <class V>
    void fields(V& v) {
        v("missionLevel", missionLevel);
        v("currentValueToTarget", currentValueToTarget);
        v("missionComplete", missionComplete);
    }
};

struct MissionsInfo {
    std::vector<MissionsInfosToSave> missionsInfosToSaves;

    bool operator==(const MissionsInfo&) const = default;
    template <class V>
    void fields(V& v) {
        v("missionsInfosToSaves", missionsInfosToSaves);
    }
};

struct PlayerData {
    int playerXP = 0;
    float cleanMoney = 0;
    float dirtyMoney = 0;
    float diamond = 0;
    bool reviewPromptShown = false;
    bool hapticsOn = true;
    std::string lastLogin;  // local date-time of the last save; empty: never saved since the last ascension
    FlyingBoostData boostData;
    float totalMoneyEarned = 0;
    float prestigePoints = 0;
    float prestigePointsInPreviousRun = 0;
    int L2_UpgradeCount = 0;
    int L3_UpgradeCount = 0;
    int currentLevel = 0;
    bool electricDiscovered = false;
    bool oilDiscovered = false;
    int trainSkin = 0;
    bool firstTry = false;
    int previousLevelPlayed = -1;  // level of the last failed run; -1: none
    std::vector<UpgradableInfo> upgradableInfos;
    PoolData poolData;
    std::vector<ItemTypeData> itemTypeData;
    int tapBoostLevel = 0;
    int gainsBonusLevel = 0;
    int ascencionBonusLevel = 0;
    MissionsInfo missionsInfo;
    int offlineTimeLevel = 0;
    int builderSpeedLevel = 0;
    std::vector<std::string> completedTutorials;  // step names in completion order, repeats kept

    bool operator==(const PlayerData&) const = default;
    template <class V>
    void fields(V& v) {
        v("playerXP", playerXP);
        v("cleanMoney", cleanMoney);
        v("dirtyMoney", dirtyMoney);
        v("diamond", diamond);
        v("reviewPromptShown", reviewPromptShown);
        v("hapticsOn", hapticsOn);
        v("lastLogin", lastLogin);
        v("boostData", boostData);
        v("totalMoneyEarned", totalMoneyEarned);
        v("prestigePoints", prestigePoints);
        v("prestigePointsInPreviousRun", prestigePointsInPreviousRun);
        v("L2_UpgradeCount", L2_UpgradeCount);
        v("L3_UpgradeCount", L3_UpgradeCount);
        v("currentLevel", currentLevel);
        v("electricDiscovered", electricDiscovered);
        v("oilDiscovered", oilDiscovered);
        v("trainSkin", trainSkin);
        v("firstTry", firstTry);
        v("previousLevelPlayed", previousLevelPlayed);
        v("upgradableInfos", upgradableInfos);
        v("poolData", poolData);
        v("itemTypeData", itemTypeData);
        v("tapBoostLevel", tapBoostLevel);
        v("gainsBonusLevel", gainsBonusLevel);
        v("ascencionBonusLevel", ascencionBonusLevel);
        v("missionsInfo", missionsInfo);
        v("offlineTimeLevel", offlineTimeLevel);
        v("builderSpeedLevel", builderSpeedLevel);
        v("completedTutorials", completedTutorials);
    }
};

}  // namespace game
