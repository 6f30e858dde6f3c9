// LevelController: the current level's index, its slope and scenery, and the close of a cleared level:
// report, double pay-out through OnLevelEndAction, unlock, advance (wrapping to the first level after the
// last) and save. Every run plays in a freshly loaded run scene; the record brings the index back through
// Load.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Text.h"
#include "train/LevelSetup.h"

namespace game {

class LevelController : public Singleton<LevelController> {
public:
    std::vector<LevelSetup> levelSetups;                // play order
    std::vector<eng::Ref<eng::SceneObject>> exteriors;  // scenery per level; an entry may be empty
    std::string sceneToLoad = "Ascentia";
    int currentLevel = 0;
    eng::Event<> OnLevelEndEvent;                 // designer reactions to a clear
    static inline eng::Event<> OnLevelEndAction;  // a clear, after OnLevelEndEvent
    eng::Ref<eng::Text> levelText;
    bool levelClear = false;  // the train reached the end of the slope in this scene

    // The record's level: shows it and writes its number (counted from 1).
    void Load(int _currentLevel);
    // The setup shown for currentLevel: an index past the list shows (and rewards) the last level.
    const LevelSetup& currentSetup() const;
    // The train reached the end of the slope.
    void OnLevelComplete();
    // Reloads the run scene by name.
    void RestartGame();
    void ChangeSlope(int level);

    void onCreate() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("levelSetups", levelSetups, eng::NotEmpty{});
        v("exteriors", exteriors);
        v("sceneToLoad", sceneToLoad, eng::NotEmpty{});
        v("levelText", levelText);
    }

private:
    int ShownIndex(int level) const;
    eng::Routine ReloadScene();

    eng::Subscription loaded_;
    static inline const bool resetRegistered =
        eng::StaticState::registerReset([] { OnLevelEndAction.clear(); });
};

}  // namespace game

// Takes the level from the record when DataManager announces it, so it must listen before DataManager's
// creation hook runs.
template <>
inline constexpr int eng::executionOrder<game::LevelController> = -40;
