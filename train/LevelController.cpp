/*
 * Keeps the current level's index inside the level list and makes the scene match it. When
 * DataManager::OnLoaded fires, Load clamps the saved index, switches on its slope and scenery and
 * writes the level text. OnLevelComplete moves the index on and saves it but leaves the scene as
 * it is; the next slope appears once RestartGame has reloaded the scene and the record comes
 * through Load again.
 */
#include "train/LevelController.h"

#include "train/TravelDistaceMeter.h"

#include <algorithm>

#include "core/AnalyticsEvents.h"
#include "core/Cues.h"
#include "core/DataManager.h"
#include "engine/core/AsyncOp.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "merge/ItemsManager.h"
#include "train/UI_TrainController.h"

namespace game {

void LevelController::onCreate() {
    loaded_ = DataManager::OnLoaded.subscribe([this] {
        if (const DataManager* data = DataManager::Instance()) Load(data->Player_Data.currentLevel);
    });
}

void LevelController::onDestroy() {
    // The callback captures this, so it is dropped before the rest of the teardown.
    loaded_.reset();
    Singleton::onDestroy();
}

void LevelController::Load(int _currentLevel) {
    // A saved index past either end would show "-4" or overflow at the next level up.
    const int last = std::max(0, static_cast<int>(levelSetups.size()) - 1);
    // With five levels a saved 7 becomes 4 and a saved -5 becomes 0; an empty list gives 0.
    currentLevel = std::clamp(_currentLevel, 0, last);
    if (currentLevel != _currentLevel) {
        eng::Log::warning("The saved level " + std::to_string(_currentLevel) +
                          " is not a level; playing level " + std::to_string(currentLevel));
        if (DataManager* data = DataManager::Instance()) {
            // Called while the record still holds the bad index; the next line overwrites it.
            data->KeepLoadedRecordAside("currentLevel " + std::to_string(_currentLevel) + " is out of range");
            data->Player_Data.currentLevel = currentLevel;
        }
    }
    ChangeSlope(currentLevel);
    if (levelText) levelText->text = "LEVEL " + std::to_string(currentLevel + 1);
}

int LevelController::ShownIndex(int level) const {
    if (levelSetups.empty()) return -1;
    return std::clamp(level, 0, static_cast<int>(levelSetups.size()) - 1);
}

const LevelSetup& LevelController::currentSetup() const {
    // Static because a reference is returned, which must stay valid after the call when there are
    // no levels.
    static const LevelSetup kNone;
    const int i = ShownIndex(currentLevel);
    return i < 0 ? kNone : levelSetups[static_cast<size_t>(i)];
}

void LevelController::ChangeSlope(int level) {
    // All slopes go off first, so one left active in the scene can't show beside the chosen one.
    for (const LevelSetup& setup : levelSetups)
        if (setup.slopeObject) setup.slopeObject->setActive(false);
    const int i = ShownIndex(level);
    if (i < 0) return;
    if (eng::SceneObject* slope = levelSetups[static_cast<size_t>(i)].slopeObject.get())
        slope->setActive(true);
    for (const eng::Ref<eng::SceneObject>& scenery : exteriors)
        if (scenery) scenery->setActive(false);
    // A level without scenery (or past the end of the list) shows none.
    if (static_cast<size_t>(i) < exteriors.size())
        if (eng::SceneObject* scenery = exteriors[static_cast<size_t>(i)].get()) scenery->setActive(true);
}

void LevelController::OnLevelComplete() {
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance())
        analytics->FireVeltoProgressionAnalyticsEvent(AnalyticType::Complete, currentLevel + 1, "Level",
                                                      currentLevel + 1);
    DataManager* data = DataManager::Instance();
    // Index 1 is the second level; tested before the index moves on below.
    if (currentLevel == 1 && data) data->ShowReviewPrompt();
    if (UI_TrainController* ui = UI_TrainController::Instance()) ui->ShowRestartButton(false);
    OnLevelEndEvent.raise();
    Cues::Raise("LevelCleared");
    OnLevelEndAction.raise();
    // Must run before currentLevel changes, or the next level's item would be unlocked instead of
    // the cleared one's.
    if (ItemsManager* items = ItemsManager::Instance()) items->UnlockItem(currentSetup().itemToUnlock);
    // With three levels the index goes 0, 1, 2, 0. An empty list also gives 0.
    currentLevel = currentLevel < static_cast<int>(levelSetups.size()) - 1 ? currentLevel + 1 : 0;
    if (data) {
        data->Player_Data.currentLevel = currentLevel;
        data->SaveData();
    }
    if (TravelDistaceMeter* meter = TravelDistaceMeter::Instance()) meter->ResetHighScore();
}

void LevelController::RestartGame() {
    startRoutine(ReloadScene());
}

eng::Routine LevelController::ReloadScene() {
    const eng::AsyncOp& load = eng::Engine::current().scenes().loadSceneAsync(sceneToLoad);
    co_await eng::waitFor(load);
}

}  // namespace game
