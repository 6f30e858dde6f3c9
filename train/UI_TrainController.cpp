/*
 * Play clears the camera's canFocus and requests a countdown whose action raises OnClick;
 * switching the restart control saves first, even without a button.
 */
#include "train/UI_TrainController.h"

#include "core/DataManager.h"
#include "core/GameManager.h"

namespace game {

void UI_TrainController::StartGame() {
    if (GameManager* game = GameManager::Instance()) game->canFocus = false;
    OnStartCountdown([] { OnClick.raise(); });
}

void UI_TrainController::ShowRestartButton(bool active) {
    if (DataManager* data = DataManager::Instance()) data->SaveData();
    if (resetButton) resetButton->setActive(active);
}

}  // namespace game
