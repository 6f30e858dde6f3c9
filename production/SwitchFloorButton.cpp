/*
 * Keeps the floor control in step with the floor manager and carries out a switch when it is
 * pressed. A press goes through Switch to one of the two direction methods, whose guards on
 * curFloor let it reach Applied only if that floor is not viewed already. Applied moves the
 * manager, redraws the control and tells the listeners. Apart from presses, onUpdate offers the
 * control once it may be shown and corrects it when the manager's floor differs.
 */
#include "production/SwitchFloorButton.h"

#include "core/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "production/Floor.h"
#include "production/ProductionManager.h"
#include "production/ProductionTypes.h"

namespace game {
namespace {

void Pulse() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->Player_Data.hapticsOn) return;
    if (const eng::Platform* platform = eng::Engine::current().findSystem<eng::Platform>())
        if (eng::Haptics* haptics = platform->services().haptics)
            haptics->pulse(eng::HapticKind::MediumImpact);
}

}  // namespace

bool SwitchFloorButton::CanBeShown() {
    const DataManager* data = DataManager::Instance();
    return ProductionHooks::StepIsRemoved() ||
           (data && data->HasCompletedTutorial(TutorialStepName::Removed));
}

void SwitchFloorButton::onCreate() {
    if (button) clicked = button->onClick.subscribe([this] { Switch(); });
}

void SwitchFloorButton::onUpdate() {
    if (!shown && CanBeShown()) Active(true);
    // The arrow keys switch floors behind the control's back: it shows the floor the camera shows.
    if (const FloorManager* floors = FloorManager::Instance()) {
        // The last entry of floorArray counts as the surface and a lower index as underground:
        // with two floors, index 1 gives 2 < 2, false, and index 0 gives 1 < 2, true.
        const bool below = floors->CurrentFloorIndex() + 1 < int(floors->floorArray.size());
        if (below != (curFloor < 0)) Show(below);
    }
}

void SwitchFloorButton::Show(bool underground) {
    if (icon) icon->sprite = underground ? undergroundSprite : surfaceSprite;
    if (arrowDown) arrowDown->color = underground ? blue : eng::Color{1, 1, 1, 1};
    if (arrowUp) arrowUp->color = underground ? eng::Color{1, 1, 1, 1} : blue;
    // Switch and both direction guards read this value, so it has to change together with the
    // looks.
    curFloor = underground ? -1 : 0;
    for (eng::Ref<eng::SceneObject>& control : surfaceControls)
        if (eng::SceneObject* o = control.get()) o->setActive(!underground);
}

void SwitchFloorButton::Active(bool active) {
    // Hiding is not subject to the condition, so onStart can hide the control whatever the
    // tutorial's state.
    if (active && !CanBeShown()) return;
    // Set before the group is checked, so without a canvas group onUpdate still stops asking after
    // the first success.
    shown = active;
    if (!canvasGroup) return;
    canvasGroup->object().setActive(active);
    canvasGroup->alpha = active ? 1.0f : 0.0f;
    canvasGroup->interactable = active;
    canvasGroup->blocksRaycasts = active;
}

void SwitchFloorButton::Switch() {
    if (curFloor < 0)
        SwitchToSurface();
    else
        SwitchToUnderground();
}

void SwitchFloorButton::Applied(bool underground) {
    // Raised before FloorSwitched, so a listener that reads it during the event finds it set.
    SwithClick = true;
    if (FloorManager* floors = FloorManager::Instance()) {
        if (underground)
            floors->DescendFloor();
        else
            floors->AscendFloor();
    }
    if (ProductionManager* production = ProductionManager::Instance()) production->UnfocusAllFacilities();
    // Done before the event, so listeners see the new curFloor and onUpdate has no difference left
    // to correct.
    Show(underground);
    // The tab bar selects its current tab again (no camera move) and takes the floor's colours.
    ProductionHooks::FloorSwitched(underground);
    Pulse();
}

void SwitchFloorButton::SwitchToSurface() {
    if (curFloor >= 0) return;
    Applied(false);
}

void SwitchFloorButton::SwitchToUnderground() {
    if (curFloor != 0) return;
    // The step moves on while curFloor still says surface, before the manager descends.
    if (ProductionHooks::StepIsRemoved()) ProductionHooks::ChangeStep();
    Applied(true);
}

void SwitchFloorButton::ShowSurfaceWarning(bool show) {
    if (surfaceWarning) surfaceWarning->alpha = show ? 1.0f : 0.0f;
}

void SwitchFloorButton::ShowUndergroundWarning(bool show) {
    if (undergroundWarning) undergroundWarning->alpha = show ? 1.0f : 0.0f;
}

}  // namespace game
