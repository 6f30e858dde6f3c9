#include "train/UI_TrainController.h"

#include "ui/CanvasManager.h"

#include "core/DataManager.h"
#include "core/GameManager.h"

namespace game {

void UI_TrainController::StartGame() {
    if (GameManager* game = GameManager::Instance()) game->canFocus = false;
    if (CanvasManager* hud = CanvasManager::Instance()) hud->TimeCount([] { OnClick.raise(); });
}

void UI_TrainController::ShowRestartButton(bool active) {
    if (DataManager* data = DataManager::Instance()) data->SaveData();
    if (resetButton) resetButton->setActive(active);
}

}  // namespace game
