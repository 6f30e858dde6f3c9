#include "train/TrainSkinChanger.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "engine/platform/Log.h"
#include "merge/ItemsManager.h"

namespace game {
namespace {

void Show(const std::vector<eng::Ref<eng::SceneObject>>& look, bool on) {
    for (const eng::Ref<eng::SceneObject>& part : look)
        if (eng::SceneObject* o = part.get()) o->setActive(on);
}

}  // namespace

void TrainSkinChanger::ChangeTrainSkin(int skinIndex) {
    if (skinIndex < kBasic || skinIndex > kElectric) return;
    Show(basicTrain, skinIndex == kBasic);
    Show(mediumTrain, skinIndex == kMedium);
    Show(eletricTrain, skinIndex == kElectric);
}

void TrainSkinChanger::onCreate() {
    discovered_ = ItemsManager::OnTrainSkinDiscovered.subscribe([this](int skin) { ChangeTrainSkin(skin); });
}

void TrainSkinChanger::onStart() {
    // The record was read in the creation pass, before any start.
    DataManager* data = DataManager::Instance();
    if (!data) return;
    int& saved = data->Player_Data.trainSkin;
    // An index no look has would leave the scene's looks all showing at once.
    const int skin = std::clamp(saved, kBasic, kElectric);
    if (skin != saved) {
        eng::Log::warning("The saved train skin " + std::to_string(saved) + " is not a look; showing look " +
                          std::to_string(skin));
        data->KeepLoadedRecordAside("trainSkin " + std::to_string(saved) + " is out of range");
        saved = skin;
    }
    ChangeTrainSkin(skin);
}

}  // namespace game
