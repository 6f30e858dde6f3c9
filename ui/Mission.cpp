/*
 * Turns production events into mission progress, and claimed levels into player XP. The
 * subscriptions made in InitialSetup feed OnProgress, which ends in Advance: it stores the value,
 * redraws the bound row through CheckProgress and has the MissionManager refresh its notification.
 * Claiming is a separate step, ReceiveReward, which pays the current level and then climbs. A
 * mission without levels reads as target 0 and reward 0.
 */
#include "ui/Mission.h"

#include <algorithm>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Haptic.h"
#include "production/ProductionTypes.h"
#include "production/WorkSpotKinds.h"
#include "ui/MissionManager.h"
#include "ui/MissionPopup.h"

namespace game {

float Mission::Target() const {
    if (!missionSO || missionSO->missionLevels.empty()) return 0;
    const int level = std::clamp(missionLevel, 0, GetMaxLevel());
    return float(missionSO->missionLevels[size_t(level)].target);
}

int Mission::Reward() const {
    if (!missionSO || missionSO->missionLevels.empty()) return 0;
    const int level = std::clamp(missionLevel, 0, GetMaxLevel());
    return missionSO->missionLevels[size_t(level)].xpReward;
}

float Mission::CompletionRate() const {
    const float target = Target();
    // A target of 0 is reached by any progress at all.
    if (!(target > 0)) return currentValueToTarget >= 0 ? 1.0f : 0.0f;
    return currentValueToTarget / target;
}

int Mission::GetMaxLevel() const {
    return missionSO && !missionSO->missionLevels.empty() ? int(missionSO->missionLevels.size()) - 1 : 0;
}

void Mission::InitialSetup(MissionSO& _missionSO) {
    missionSO = &_missionSO;
    missionLevel = std::max(0, _missionSO.missionLevel);
    currentValueToTarget = _missionSO.currentValueToTarget;
    missionComplete = _missionSO.missionComplete;
    // A saved level may lie past the end of the list: with three levels, a saved 5 becomes level
    // 2, marked complete.
    if (missionLevel > GetMaxLevel()) {
        missionComplete = true;
        missionLevel = GetMaxLevel();
    }
}

void Mission::UpdateInfos() {
    if (MissionButton* row = myMissionButton.get()) row->UpdateUI();
}

void Mission::Advance(float newValue) {
    // Freezes the value once the last level's target is met. On lower levels it keeps growing past
    // the target while the reward waits.
    if (StopProgress()) return;
    currentValueToTarget = newValue;
    CheckProgress();
    if (MissionManager* manager = MissionManager::Instance()) manager->HasRewardAvailable();
}

void Mission::OnProgress(float value) { Advance(currentValueToTarget + value); }

// Tests only missionComplete, so the caller checks that the target is reached. Reward() reads the
// current level and must run before the increment. With three levels, a claim at level 2 steps to
// 3, past the maximum, so the level returns to 2 and the mission is complete. The progress value
// is kept for the next level.
void Mission::ReceiveReward() {
    if (missionComplete) return;
    if (GameManager* game = GameManager::Instance()) game->GainPlayerXP(Reward());
    ++missionLevel;
    if (missionLevel > GetMaxLevel()) {
        missionComplete = true;
        missionLevel = GetMaxLevel();
    }
    if (MissionButton* row = myMissionButton.get()) row->Animate();
    PlayHaptic(eng::HapticKind::MediumImpact);
}

void MafiaGuysAmount::InitialSetup(MissionSO& so) {
    Mission::InitialSetup(so);
    source_ = NegotiationSpot::OnUpgrade.subscribe([this](float v) { OnProgress(v); });
}

// The event carries a total, so it replaces the value: 5 and then 8 leaves 8, not 13.
void MafiaGuysAmount::OnProgress(float value) { Advance(value); }

void UndergroundStorageCapacity::InitialSetup(MissionSO& so) {
    Mission::InitialSetup(so);
    source_ = MoneySpot::OnUpgrade.subscribe([this](float v) { OnProgress(v); });
}

void UndergroundStorageCapacity::OnProgress(float value) { Advance(value); }

void MoneyLaunderingAmount::InitialSetup(MissionSO& so) {
    Mission::InitialSetup(so);
    source_ = ConsumableManager::OnMoneyCleaned.subscribe([this](float v) { OnProgress(v); });
}

void MoneyLaunderingAmount::OnProgress(float value) {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->HasCompletedTutorial(TutorialStepName::Removed)) return;
    Mission::OnProgress(value);
    // Tested after the addition, so the very event that reaches the target counts.
    if (CompletionRate() >= 1) ProductionHooks::AddStep(TutorialStepName::Removed);
}

std::unique_ptr<Mission> MakeMission(MissionType type) {
    switch (type) {
        case MissionType::MafiaGuysAmount: return std::make_unique<MafiaGuysAmount>();
        case MissionType::UndergroundStorageCapacity: return std::make_unique<UndergroundStorageCapacity>();
        case MissionType::MoneyLaunderingAmount: return std::make_unique<MoneyLaunderingAmount>();
    }
    return std::make_unique<Mission>();
}

}  // namespace game
