#include "train/TrainSkinChanger.h"

#include "core/DataManager.h"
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
    if (const DataManager* data = DataManager::Instance()) ChangeTrainSkin(data->Player_Data.trainSkin);
}

}  // namespace game
