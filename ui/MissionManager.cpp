/*
 * Owns the running missions and moves their state between the saved record and the HUD. OnLoaded
 * leads to Load, which copies saved values into the MissionSOs, and then to Setup, which builds
 * one mission from each and binds it to its popup row. From then on the live values are in the
 * missions, and Save reads them from there, not from the MissionSOs.
 */
#include "ui/MissionManager.h"

#include "core/DataManager.h"
#include "ui/MissionPopup.h"

namespace game {

void MissionManager::onCreate() {
    loaded_ = DataManager::OnLoaded.subscribe([this] {
        const DataManager* data = DataManager::Instance();
        Load(data ? &data->Player_Data.missionsInfo : nullptr);
    });
    saving_ = DataManager::OnSaving.subscribe([this](PlayerData& record) { record.missionsInfo = Save(); });
}

void MissionManager::onDestroy() {
    // The missions' subscriptions go with them: no event reaches a row of a scene that is gone.
    for (const auto& m : missions)
        if (MissionButton* row = m->myMissionButton.get()) row->myMission = nullptr;
    missions.clear();
    Singleton::onDestroy();
}

void MissionManager::Load(const MissionsInfo* info) {
    // Resetting all of them first keeps entries beyond the end of the saved list from holding
    // values of an earlier load.
    for (MissionSO* so : missionSos)
        if (so) so->ResetValues();
    if (info) {
        const auto& saved = info->missionsInfosToSaves;
        for (size_t i = 0; i < saved.size() && i < missionSos.size(); ++i)
            if (MissionSO* so = missionSos[i]) {
                so->missionLevel = saved[i].missionLevel;
                so->currentValueToTarget = saved[i].currentValueToTarget;
                so->missionComplete = saved[i].missionComplete;
            }
    }
    Setup();
}

void MissionManager::Setup() {
    // Destroying the old missions also drops their event subscriptions, so a second load does not
    // count progress twice.
    missions.clear();
    MissionPopup* popup = MissionPopup::Instance();
    for (size_t i = 0; i < missionSos.size(); ++i) {
        MissionSO* so = missionSos[i];
        if (!so) continue;
        std::unique_ptr<Mission> mission = MakeMission(so->missionType);
        mission->InitialSetup(*so);
        Mission& m = *mission;
        missions.push_back(std::move(mission));
        if (popup) popup->CreateButtons(int(i), m);
    }
    // Runs after the loop because the claim-all check reads the rows, which must be bound by then.
    HasRewardAvailable();
}

MissionsInfo MissionManager::Save() const {
    MissionsInfo info;
    for (const auto& m : missions)
        info.missionsInfosToSaves.push_back({m->missionLevel, m->currentValueToTarget, m->missionComplete});
    return info;
}

bool MissionManager::HasRewardAvailable() {
    bool waiting = false;
    for (const auto& m : missions)
        if (m->CompletionRate() >= 1 && !m->missionComplete) waiting = true;
    if (MissionNotification* note = MissionNotification::Instance()) note->ToggleNotification(waiting);
    if (MissionPopup* popup = MissionPopup::Instance()) popup->ToggleClaimAll();
    return waiting;
}

}  // namespace game
