// The shipped train and levels, and the run scene built from them with the managers a run needs. Each test
// file that includes this gets its own copy of the assets (internal linkage), so their run-time state stays
// separate between files.
#pragma once

#include "engine/content/Assets.h"
#include "engine/content/ContentTypes.h"
#include "core/ConsumableManager.h"
#include "core/CurveSO.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/core/World.h"
#include "merge/ItemsManager.h"
#include "progression/UpgradesSO.h"
#include "train/LevelController.h"
#include "train/LevelListSO.h"
#include "train/RunTrackBuilder.h"
#include "train/TrainDesignSO.h"
#include "train/UI_TrainController.h"

namespace game::testing {
namespace {

const eng::ContentTypes& runTypes() {
    static const eng::ContentTypes types = [] {
        eng::ContentTypes t;
        t.addAsset<CurveSO>("CurveSO");
        t.addAsset<UpgradesSO>("UpgradesSO");
        t.addAsset<TrainDesignSO>("TrainDesignSO");
        t.addAsset<LevelListSO>("LevelListSO");
        return t;
    }();
    return types;
}

eng::Assets& shippedRunContent() {
    static eng::Assets assets(ASCENTIA_CONTENT_DIR, runTypes());
    return assets;
}

// Managers, the levels' slopes and the train; the caller starts it inside its scene builder.
TrainMovement& buildShippedRun(eng::World& w, const LevelListSO& list, const TrainDesignSO& design) {
    eng::SceneObject& managers = w.createObject("Managers");
    managers.addComponent<GameManager>();
    managers.addComponent<ConsumableManager>();
    managers.addComponent<ItemsManager>();
    managers.addComponent<UI_TrainController>();
    BuildLevels(w, list, managers.addComponent<LevelController>());
    managers.addComponent<DataManager>();
    return BuildTrain(w, design, list);
}

}  // namespace
}  // namespace game::testing
