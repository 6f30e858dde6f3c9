/*
 * Drives small scene props that follow the state of something else: a work spot, a stored amount,
 * the camera's size or the tutorial. Most of them poll that state in their update and change their
 * visuals to match, while the money and pyramid layers are set by a call with the new amount.
 * FaceTheCamera is shared by the elements that must stay readable from the camera's angle.
 */
#include "production/ProductionProps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextFormat.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "production/AddNewSpotButton.h"
#include "production/ProductionTypes.h"
#include "production/UIOverlay.h"
#include "production/WorkSpot.h"

namespace game {

void FaceTheCamera(eng::Transform& t) {
    // The same way as the camera, wherever the element stands.
    if (const eng::Camera* camera = eng::Camera::main())
        t.lookAt(t.position() + camera->transform().forward());
}

// ---- BrokenMachine
// --------------------------------------------------------------------------------------------

void BrokenMachine::onCreate() {
    // Starts hidden and without input; onUpdate brings the button up once the spot is broken.
    if (group) {
        group->interactable = false;
        group->alpha = 0;
    }
    if (buttonObj) buttonObj->setActive(false);
    if (repair)
        clicked_ = repair->onClick.subscribe([this] {
            // The spot can mend by itself before the button has gone, so a click counts only while
            // it is still broken.
            if (spot && spot->Is_Broken) spot->Fix();
        });
}

void BrokenMachine::ShowBrokenMachineButton() {
    shown_ = true;
    if (buttonObj) buttonObj->setActive(true);
    if (group) {
        // Ends a fade-out that may still be running, which would otherwise pull the alpha back to
        // 0. Input opens only after the 0.1 s fade-in.
        eng::tw::killTweensOf(*group);
        eng::tw::fade(*group, 1, 0.1f).onComplete([this] {
            if (group) group->interactable = true;
        });
    }
    if (button) {
        // Starts almost at zero so the button pops up; OutBack overshoots full size briefly before
        // settling.
        button->transform().setLocalScale(eng::Vec3{0.01f, 0.01f, 0.01f});
        eng::tw::scale(button->transform(), 1.0f, 0.2f).ease(eng::Ease::OutBack);
    }
}

void BrokenMachine::HideBrokenMachineButton() {
    shown_ = false;
    if (button) eng::tw::killTweensOf(button->transform());
    if (!group) return;
    eng::tw::killTweensOf(*group);
    // Input closes at once, not at the end of the fade.
    group->interactable = false;
    // Gone once faded, so the button lists and hit tests see only machines that are broken.
    eng::tw::fade(*group, 0, 0.1f).onComplete([this] {
        // The button may be shown again within the 0.1 s fade; shown_ is then true and the object
        // stays active.
        if (buttonObj && !shown_) buttonObj->setActive(false);
    });
}

void BrokenMachine::onUpdate() {
    FaceTheCamera(transform());
    // Spots break and mend themselves (the break roll, a tap on the machine): the button follows them.
    const bool broken = spot && spot->Is_Broken;
    // Acts only on a change, as starting the tweens every frame would keep them from finishing. A
    // missing spot counts as not broken.
    if (broken != shown_) {
        if (broken)
            ShowBrokenMachineButton();
        else
            HideBrokenMachineButton();
    }
}

// ---- TapToFinishWork
// ------------------------------------------------------------------------------------------

void TapToFinishWork::onPointerUp() {
    // A release over the interface or while the camera moves is not a tap on the spot, so dragging
    // the view does not finish work.
    if (!workSpot || UIOverlay::PointerOverUI() || UIOverlay::CameraMoving()) return;
    workSpot->FinishWork();
}

// ---- ProcessProgress
// ------------------------------------------------------------------------------------------

void ProcessProgress::onFixedUpdate() {
    if (!mySpot) return;
    if (clock) FaceTheCamera(clock->transform());
    // A spot that is switched off shows no clock, even if it still counts as working. The fill
    // keeps its last amount until work is shown again.
    const bool working = mySpot->isWorking() && mySpot->object().activeInHierarchy();
    if (clock && clock->activeSelf() != working) clock->setActive(working);
    if (working && fill) fill->setFillAmount(mySpot->workProgress);
}

// ---- FullStorageWarning
// ---------------------------------------------------------------------------------------

void FullStorageWarning::Show() {
    // Only alpha and scale change here and in Hide; the object itself is not deactivated.
    shown_ = true;
    if (group) eng::tw::fade(*group, 1, 0.1f);
    if (image) eng::tw::scale(image->transform(), 1.0f, 0.2f).ease(eng::Ease::OutBack);
}

void FullStorageWarning::Hide() {
    shown_ = false;
    if (group) eng::tw::fade(*group, 0, 0.1f);
    if (image) eng::tw::scale(image->transform(), 0.0f, 0.2f).ease(eng::Ease::OutBack);
}

void FullStorageWarning::onUpdate() {
    if (obj) FaceTheCamera(obj->transform());
}

// ---- MoneyLayers
// ----------------------------------------------------------------------------------------------

float MoneyLayers::UpdateMoneyVisual(float currentAmount, int individualMaxCapacity) {
    // A layer without room holds nothing and passes everything on.
    const float cap = float(std::max(individualMaxCapacity, 0));
    // No capacity gives 0 instead of a division by zero. The fraction may exceed 1; only the
    // stored percentage is limited to 100.
    const float fraction = cap > 0 ? currentAmount / cap : 0;
    currentCapacityPercentage = std::clamp(fraction * 100.0f, 0.0f, 100.0f);
    const size_t n = moneyObjects.size();
    // Partly filled steps round up: with 4 objects and 30 of 100, the fraction 0.3 lies above 0
    // and 0.25, so two are shown. An amount of 0 shows none.
    for (size_t i = 0; i < n; ++i)
        if (moneyObjects[i]) moneyObjects[i]->setActive(float(i) / float(n) < fraction);
    // Returns what did not fit, for the next layer: 130 with room for 100 leaves 30, and 30 leaves
    // 0. The upper bound is kept from going below 0, as std::clamp needs its bounds in order.
    return std::clamp(currentAmount - cap, 0.0f, std::max(currentAmount, 0.0f));
}

// ---- PyramidLayers
// --------------------------------------------------------------------------------------------

void PyramidLayers::UpdateLayers(float percentage) {
    eng::Log::info("Percentage: " + eng::defaultText(percentage));
    // Despite its name the value is compared as a fraction from 0 to 1: 5 layers at 0.5 show
    // three, and anything above 0.8 shows all.
    const size_t n = layerArray.size();
    for (size_t i = 0; i < n; ++i)
        if (layerArray[i]) layerArray[i]->setActive(float(i) / float(n) < percentage);
}

// ---- PyramidTop
// -----------------------------------------------------------------------------------------------

PyramidTop::Look PyramidTop::LookAt(float a) {
    // Up to 0.75 the buttons are fully visible; beyond it they drop to 1 - a, and from 0.95 they
    // are gone and take no input. The top fades in across the same span: at 0.8 the buttons have
    // alpha 0.2 and the top 0.25.
    Look look{};
    if (a <= 0.75f)
        look = {1, true, 0};
    else if (a < 0.95f)
        look = {1 - a, true, 0};
    else
        look = {0, false, 0};
    look.topAlpha = std::clamp((a - 0.75f) / (0.95f - 0.75f), 0.0f, 1.0f);
    return look;
}

void PyramidTop::onFixedUpdate() {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    // Grows as the camera zooms out: a size of 8 with sizeToFullAlpha at 10 gives 0.8.
    const float a = camera->orthographicSize / sizeToFullAlpha;
    currentAlpha = a;
    const Look look = LookAt(a);
    for (AddNewSpotButton* b : ui)
        if (b && b->group) {
            b->group->alpha = look.buttonsAlpha;
            b->group->interactable = look.buttonsInteractable;
            b->group->blocksRaycasts = look.buttonsInteractable;
        }
    if (!rend) return;
    // The renderer's own material: the other pyramids keep their alpha.
    eng::Color c = rend->material().color;
    c.a = look.topAlpha;
    rend->material().setColor(c);
    // The clamp in LookAt yields exactly 0 up to 0.75, so this comparison reliably switches the
    // renderer off there.
    rend->setEnabled(look.topAlpha != 0);
}

// ---- Temple
// ---------------------------------------------------------------------------------------------------

void Temple::ToggleActive(bool _active) {
    active = _active;
    if (button) button->setActive(_active);
}

void Temple::onFixedUpdate() {
    if (button) FaceTheCamera(button->transform());
    // Once active the temple stops checking the tutorial. Until then it waits for the Removed step
    // to be current or already completed.
    if (active) return;
    const DataManager* data = DataManager::Instance();
    if (ProductionHooks::StepIsRemoved() || (data && data->HasCompletedTutorial(TutorialStepName::Removed)))
        ToggleActive(true);
}

void Temple::Press() {
    if (!active) return;
    // While the tutorial runs, a press counts only on the Removed step, which it also advances.
    // perksOpen keeps a press from opening the perks a second time.
    if (ProductionHooks::tutorialRunning) {
        if (ProductionHooks::StepIsRemoved()) {
            ProductionHooks::ChangeStep();
            if (!perksOpen) OpenPerksManager();
        }
        return;
    }
    if (!perksOpen) OpenPerksManager();
}

void Temple::OpenPerksManager() {
    // Centring is optional: without a camera controller the perks still open.
    if (CameraController* camera = CameraController::Instance())
        camera->CenterAt(transform().position(), false, 0);
    OnOpenPerks();
}

}  // namespace game
