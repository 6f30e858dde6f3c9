/*
 * Refreshes IsOverUI on update, asking the UI system about the first touch where touch is
 * supported and about the default pointer elsewhere.
 */
#include "widgets/UIChecker.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace game {

void UIChecker::onUpdate() {
    eng::Engine& engine = world().engine();
    const eng::Input* input = engine.findSystem<eng::Input>();
    const eng::UiSystem* ui = engine.findSystem<eng::UiSystem>();
    // If either system is missing, the last answer stands.
    if (!input || !ui) return;
    if (!input->touchSupported())
        IsOverUI = ui->isPointerOverUI();
    else if (input->touchCount() > 0)
        IsOverUI = ui->isPointerOverUI(input->touch(0).fingerId);
}

}  // namespace game
