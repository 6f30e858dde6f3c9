#include "production/BuilderUpgradeButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/ProductionProps.h"
#include "production/ProductionTypes.h"
#include "production/UIOverlay.h"

namespace game {

void BuilderUpgradeButton::onCreate() {
    HideBuilderUpgrades();
    if (builderButton)
        clicked_ = builderButton->onClick.subscribe([this] {
            // A press that ends a camera drag is the drag's, as with the spot buttons.
            if (shown_ && !UIOverlay::CameraMoving()) OnPressed();
        });
}

bool BuilderUpgradeButton::BuilderAtWork() {
    const AreaBuilder* builder = AreaBuilder::CurrentBuilder;
    // A builder whose blocks are all in has sent its crew home (its area is hidden) though it stays unlocked.
    return ProductionHooks::viewShown && builder && builder->isUnlocked && builder->builderPivot &&
           builder->area && builder->area->object().activeInHierarchy();
}

void BuilderUpgradeButton::SetPosition() {
    const AreaBuilder* builder = AreaBuilder::CurrentBuilder;
    if (!builder || !builder->builderPivot) return;
    eng::Vec3 at = builder->builderPivot->transform().position();
    at.y += height;
    transform().setPosition(at);
}

void BuilderUpgradeButton::ShowBuilderUpgrades() {
    shown_ = true;
    if (builderButton) builderButton->object().setActive(true);
    if (!group) return;
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
}

void BuilderUpgradeButton::HideBuilderUpgrades() {
    shown_ = false;
    // Off as well as faded, so the button lists and hit tests see it only while builders work.
    if (builderButton) builderButton->object().setActive(false);
    if (!group) return;
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
}

void BuilderUpgradeButton::onFixedUpdate() {
    FaceTheCamera(transform());
    // Builders come and go with the build of an area (activated, deactivated once its blocks are in).
    const bool atWork = BuilderAtWork();
    if (atWork) SetPosition();
    if (atWork != shown_) {
        if (atWork)
            ShowBuilderUpgrades();
        else
            HideBuilderUpgrades();
    }
}

}  // namespace game
