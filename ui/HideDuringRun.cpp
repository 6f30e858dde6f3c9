/*
 * Polls each frame for the Play press, then once per component cuts the group's input immediately
 * while its alpha fades out over kFadeSeconds.
 */
#include "ui/HideDuringRun.h"

#include "core/GameManager.h"
#include "engine/tween/Tweens.h"

namespace game {

void HideDuringRun::onUpdate() {
    if (hidden_) return;
    const GameManager* game = GameManager::Instance();
    eng::CanvasGroup* group = canvasGroup.get();
    if (!game || !game->buttonPlayHit || !group) return;
    hidden_ = true;
    group->interactable = false;
    group->blocksRaycasts = false;
    eng::tw::fade(*group, 0, kFadeSeconds);
}

}  // namespace game
