// Mission: one standing goal of the production layer at run time, built by the MissionManager from its
// MissionSO. Three kinds listen to one production event each; the subscription is held by the mission, so a
// mission leaves its event when its manager goes with the scene.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "progression/MissionSO.h"

namespace game {

class MissionButton;

class Mission {
public:
    virtual ~Mission() = default;

    MissionSO* missionSO = nullptr;
    int missionLevel = 0;
    float currentValueToTarget = 0;
    bool missionComplete = false;
    eng::Ref<MissionButton> myMissionButton;

    float Target() const;
    int Reward() const;
    float CompletionRate() const;
    bool RewardAvailable() const { return CompletionRate() >= 1; }
    int GetMaxLevel() const;
    bool StopProgress() const { return CompletionRate() >= 1 && missionLevel >= GetMaxLevel(); }

    virtual void InitialSetup(MissionSO& _missionSO);
    virtual void UpdateInfos();
    // Accumulates value (laundering); the totals kinds replace it instead.
    virtual void OnProgress(float value);
    virtual void CheckProgress() { UpdateInfos(); }
    // Pays the level's XP and climbs one level; nothing once complete.
    virtual void ReceiveReward();

protected:
    void Advance(float newValue);
    eng::Subscription source_;
};

class MafiaGuysAmount : public Mission {
public:
    void InitialSetup(MissionSO& _missionSO) override;
    void OnProgress(float value) override;  // the population total
};

class UndergroundStorageCapacity : public Mission {
public:
    void InitialSetup(MissionSO& _missionSO) override;
    void OnProgress(float value) override;  // the capacity total
};

class MoneyLaunderingAmount : public Mission {
public:
    void InitialSetup(MissionSO& _missionSO) override;
    // Counts only once the tutorial step Removed is done.
    void OnProgress(float value) override;
};

std::unique_ptr<Mission> MakeMission(MissionType type);

}  // namespace game
