// DataManager: owner of the saved record in memory (Player_Data). Loads it when the game scene is created,
// hands the item part to the merge pool and the rest out through OnLoaded, writes it back on focus loss, on
// quit and at the game's progress points, and keeps the tutorial records, the offline time, the ascension
// reset and the review prompt request.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/PlayerData.h"
#include "core/PoolRecord.h"
#include "core/Singleton.h"
#include "core/TutorialStepName.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class GameManager;

class DataManager : public Singleton<DataManager> {
public:
    // Where an unreadable record is kept for a human to look at; the game never reads it.
    static constexpr const char* kDamagedKey = "Save_Data_Damaged";
    // The production layer's record lives under its own key, beside the saved record.
    static constexpr const char* kAreasKey = "Areas_Data";
    static constexpr const char* kDamagedAreasKey = "Areas_Data_Damaged";

    eng::Ref<GameManager> gameManager;
    eng::Ref<PoolRecord> itemsManager;  // the pool's manager; the scene's one when not set
    PlayerData Player_Data;
    static inline eng::Event<double> TimeOffline;  // seconds away
    static inline eng::Event<> TutorialStart;
    static inline eng::Event<> OnLoaded;
    std::string Save_Key = "Save_Data";
    int minutesOffline = 0;

    // A stored record that does not parse is kept under kDamagedKey and the game starts fresh.
    void LoadData();
    void SaveData();
    // The pool's part of a save: the items lying in it and every item type's unlock state and buy count.
    void UpdateData();
    void CompleteTutorial(TutorialStepName stepCompleted);
    bool HasCompletedTutorial(TutorialStepName stepToCheck) const;
    // Raises TimeOffline with the seconds since lastLogin; 0 when never saved, unreadable or in the future.
    void CalculateOfflineTime();
    // Offline earnings before they are offered: minutes x unlocked areas x 2, in 32-bit float, truncated.
    static int OfflineGainsFor(int minutesOffline, int unlockedAreaAmount);
    // Cuts the record back for an ascension and stores it at once.
    void PrestigeReset();
    // Once per installation: 5 s later (across scene reloads) reviewPromptShown is set on the record.
    void ShowReviewPrompt();
    void ToggleHaptics();

    // The production layer hands in how to write its record; every SaveData stores it under kAreasKey while
    // owner lives. Core sits below production, so this is the one way down.
    void SetAreasWriter(eng::Component* owner, std::function<std::string()> write);
    // The stored production record, or none.
    std::optional<std::string> StoredAreas() const;
    // A production record that does not fit: kept under kDamagedAreasKey (with the reason logged) and removed
    // from kAreasKey, so the scene's own state is used and the next save writes a good one.
    void SetAsideAreas(const std::string& reason);
    // The ascension starts the production layer over.
    void ClearAreasData();

    void onCreate() override;
    void onStart() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

private:
    void Store();
    eng::Ref<eng::Component> areasOwner;
    std::function<std::string()> areasWriter;

    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        TimeOffline.clear();
        TutorialStart.clear();
        OnLoaded.clear();
    });
};

}  // namespace game
