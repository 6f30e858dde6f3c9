// The run as the game ships it: the HUD and the train through the scene loader from the shipped scene files,
// the slopes of the shipped level list, and the managers a run needs. Each test file that includes this gets
// its own copy of the assets (internal linkage), so their run-time state stays separate between files.
#pragma once

#include <string>
#include <vector>

#include "core/ConsumableManager.h"
#include "core/CurveSO.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/World.h"
#include "merge/ItemsManager.h"
#include "progression/UpgradesSO.h"
#include "train/LevelController.h"
#include "train/LevelListSO.h"
#include "train/RunTrackBuilder.h"
#include "train/TrainMovement.h"
#include "train/UI_TrainController.h"

namespace game::testing {
namespace {

const std::vector<std::string> kShippedRunFiles = {"scenes/Ascentia/hud.json", "scenes/Ascentia/train.json"};

// The data assets the run reads, for tests of broken designs.
[[maybe_unused]] const eng::ContentTypes& runTypes() {
    static const eng::ContentTypes types = [] {
        eng::ContentTypes t;
        t.addAsset<CurveSO>("CurveSO");
        t.addAsset<UpgradesSO>("UpgradesSO");
        t.addAsset<LevelListSO>("LevelListSO");
        return t;
    }();
    return types;
}

eng::Assets& shippedRunContent() {
    static eng::Assets assets(ASCENTIA_CONTENT_DIR, eng::ContentTypes::game());
    return assets;
}

// The caller starts it inside its scene builder.
[[maybe_unused]] TrainMovement& buildShippedRun(eng::World& w, const LevelListSO& list) {
    const std::vector<eng::SceneObject*> roots =
        eng::SceneLoader(shippedRunContent()).build(w, kShippedRunFiles);
    eng::SceneObject& managers = w.createObject("Managers");
    managers.addComponent<GameManager>();
    managers.addComponent<ConsumableManager>();
    managers.addComponent<ItemsManager>();
    managers.addComponent<UI_TrainController>();
    BuildLevels(w, list, managers.addComponent<LevelController>());
    managers.addComponent<DataManager>();
    for (eng::SceneObject* root : roots)
        if (TrainMovement* train = root->getComponent<TrainMovement>()) return *train;
    throw std::runtime_error("the shipped train file holds no TrainMovement");
}

}  // namespace
}  // namespace game::testing
