#include "app/scenes/AscentiaRun.h"

#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "train/LevelController.h"
#include "train/LevelListSO.h"
#include "train/RunTrackBuilder.h"
#include "train/UI_TrainController.h"

namespace game {
namespace {

constexpr const char* kLevels = "asset:train/levels";
constexpr const char* kLevelText = "LevelText";

eng::Text& levelTextUnder(const std::vector<eng::SceneObject*>& roots) {
    for (eng::SceneObject* root : roots)
        for (eng::Text* text : root->getComponentsInChildren<eng::Text>(true))
            if (text->object().name() == kLevelText) return *text;
    throw eng::ContentError({std::string("scenes/Ascentia: the run needs a Text object '") + kLevelText +
                             "' in the scene files"});
}

}  // namespace

void buildAscentiaRun(eng::World& w, eng::Assets& assets, const std::vector<eng::SceneObject*>& roots) {
    const LevelListSO& levels = assets.get<LevelListSO>(kLevels);
    eng::Text& levelText = levelTextUnder(roots);
    // Only the current level's slope is shown, from the record's level on.
    eng::SceneObject& run = w.createObject("Run");
    run.addComponent<UI_TrainController>();
    LevelController& level = run.addComponent<LevelController>();
    level.levelText = &levelText;
    BuildLevels(w, levels, level);
}

}  // namespace game
