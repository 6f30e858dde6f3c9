// DataManager: owner of the saved record in memory (Player_Data). Loads it when the game scene is created,
// hands the item part to the merge pool and the rest out through OnLoaded, writes it back on focus loss, on
// quit and at the game's progress points, and keeps the tutorial records, the offline time, the ascension
// reset and the review prompt request.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
    // Where a record the game could not use as it was is kept for a human to look at; the game never reads
    // these. The first copy goes under kDamagedKey, later ones under kDamagedKey + "_2" up to
    // kMaxDamagedCopies; a copy is never overwritten, and once all are taken a further one is only logged.
    static constexpr const char* kDamagedKey = "Save_Data_Damaged";
    static constexpr int kMaxDamagedCopies = 10;
    // The production layer's record lives under its own key, beside the saved record.
    static constexpr const char* kAreasKey = "Areas_Data";
    static constexpr const char* kDamagedAreasKey = "Areas_Data_Damaged";  // numbered as the saved record's

    eng::Ref<GameManager> gameManager;
    eng::Ref<PoolRecord> itemsManager;  // the pool's manager; the scene's one when not set
    PlayerData Player_Data;
    static inline eng::Event<double> TimeOffline;  // seconds away
    static inline eng::Event<> TutorialStart;
    static inline eng::Event<> OnLoaded;
    // Raised by every SaveData before the record is written: the floors above put their parts in (the
    // missions, the running boost).
    static inline eng::Event<PlayerData&> OnSaving;
    std::string Save_Key = "Save_Data";
    int minutesOffline = 0;

    // A stored record that does not parse (or is not text at all) is kept aside and the game starts fresh;
    // one that parses but had values reset to their defaults loads, and its text is kept aside too.
    void LoadData();
    // For the places that read a part of the record and had to change it to use it (a value out of range,
    // a pool too large): keeps the text this load read, once per load, before a save can write over it.
    void KeepLoadedRecordAside(std::string_view why);
    // The key the last copy went to; empty when none was kept in this scene.
    const std::string& keptCopyKey() const { return keptCopyKey_; }
    void SaveData();
    // The pool's part of a save: the items lying in it and every item type's unlock state and buy count.
    void UpdateData();
    void CompleteTutorial(TutorialStepName stepCompleted);
    bool HasCompletedTutorial(TutorialStepName stepToCheck) const;
    // Raises TimeOffline with the seconds since lastLogin; 0 when never saved, unreadable or in the future.
    void CalculateOfflineTime();
    // The offline earnings to offer now (OfflineGainsFor the minutes of the last CalculateOfflineTime); 0 when
    // there is no time away, no unlocked area, or the tutorial step Removed is not done yet.
    int CalculateOfflineGains(int unlockedAreaAmount);
    // Offline earnings before they are offered: minutes x unlocked areas x 2, in 32-bit float, truncated.
    static int OfflineGainsFor(int minutesOffline, int unlockedAreaAmount);
    // Cuts the record back for an ascension and stores it at once.
    void PrestigeReset();
    // Writes the record as it is in memory, at once, without the steps of a save (no lastLogin, no pool,
    // no OnSaving): for a change that must not wait for the next save.
    void StoreNow() { Store(); }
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

    bool KeepAside(const std::string& text, std::string_view why);
    // The first free key of baseKey, baseKey_2 ... for text, written to disk at once; empty when all are taken.
    static std::string StoreCopy(const char* baseKey, const std::string& text);

    std::string loadedText_;  // the stored text this scene loaded from; empty for a fresh game
    std::string keptCopyKey_;

    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        TimeOffline.clear();
        TutorialStart.clear();
        OnLoaded.clear();
        OnSaving.clear();
    });
};

}  // namespace game
