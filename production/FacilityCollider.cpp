/*
 * Turns a touch on a facility into an area boost or a change of focus. onPointerUp picks between
 * them by isFocus, Focus clears the previous focus before claiming it here, and UnFocus drops the
 * flag and hides the marker. The area's manager is reached through the facility and its parent
 * area, and any link in that chain may be null.
 */
#include "production/FacilityCollider.h"

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/Facility.h"
#include "production/ProductionManager.h"
#include "production/ProductionTypes.h"
#include "production/UIOverlay.h"

namespace game {

float FacilityCollider::maxTapBoost() const {
    const AreaManager* manager = facility && facility->parentArea ? facility->parentArea->parentManager : nullptr;
    return manager ? manager->maxTapBoost() : 1.5f;
}

void FacilityCollider::onPointerUp() {
    AreaManager* manager = facility && facility->parentArea ? facility->parentArea->parentManager : nullptr;
    if (UIOverlay::CameraMoving() || !manager || !manager->isUnlocked) return;
    if (UIOverlay::PointerOverUI()) return;
    if (isFocus) {
        // During the tutorial a tap on the focused facility does nothing: no boost and no second
        // focus.
        if (!ProductionHooks::tutorialRunning) manager->Tapping();
        return;
    }
    const GameManager* game = GameManager::Instance();
    // Without a GameManager focusing is allowed; canFocus can refuse only when there is an
    // instance.
    if (!game || game->canFocus) Focus(true, false);
}

void FacilityCollider::Focus(bool centerCamera, bool) {
    if (isFocus) return;
    // The old focus is cleared before isFocus is set, so the clearing cannot undo the new one.
    if (ProductionManager* production = ProductionManager::Instance()) production->UnfocusAllFacilities();
    ShowSelectedFx(true);
    isFocus = true;
    if (centerCamera) UIOverlay::CenterCamera(transform().position());
    const AreaManager* manager = facility && facility->parentArea ? facility->parentArea->parentManager : nullptr;
    if (manager && !manager->isFocus) ProductionHooks::SelectTab(manager->TabIndex(), false);
    if (facility) ProductionHooks::FacilityFocused(*facility);
}

void FacilityCollider::UnFocus() {
    isFocus = false;
    ShowSelectedFx(false);
}

void FacilityCollider::ShowSelectedFx(bool active) {
    if (selectedFaciliyFx) selectedFaciliyFx->setActive(active);
}

}  // namespace game
