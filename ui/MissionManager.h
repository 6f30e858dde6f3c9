// MissionManager: one Mission per MissionSO, each bound to its row of the mission popup. The saved
// missionsInfo comes in through Load once the record is read (DataManager.OnLoaded), and every save writes
// Save() back into the record. Lives in ui/ because the missions listen to production spots' events and draw
// HUD rows.
#pragma once

#include <memory>
#include <vector>

#include "core/PlayerData.h"
#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "progression/MissionSO.h"
#include "ui/Mission.h"

namespace game {

class MissionManager : public Singleton<MissionManager> {
public:
    std::vector<MissionSO*> missionSos;  // row order
    std::vector<std::unique_ptr<Mission>> missions;

    // A saved list (even a shorter one) restores its missions in order and the rest start fresh; an empty or
    // missing list is a fresh set.
    void Load(const MissionsInfo* missionsInfo);
    void Setup();
    MissionsInfo Save() const;
    // Refreshes the notification icon and the claim-all button; true when a reward waits.
    bool HasRewardAvailable();

    void onCreate() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("missionSos", missionSos);
    }

private:
    eng::Subscription loaded_;
    eng::Subscription saving_;
};

}  // namespace game

// The saved missions arrive with OnLoaded, which DataManager raises in its own creation hook: subscribe first.
template <>
inline constexpr int eng::executionOrder<game::MissionManager> = -90;
