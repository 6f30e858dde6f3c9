/*
 * Sells the area handed to Setup and fades its popup in and out. Setup caches the result of
 * Affordable in canBeBought, which drives the button's colour and whether it takes input; onUpdate
 * calls Setup again when that result changes. Purchase tests it once more, then pays, unlocks,
 * saves and closes. closing_ marks the fade-out, during which the object is still active but
 * IsOpen says no.
 */
#include "ui/BuyNewPyramid.h"

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/NumberFormatter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "production/AreaInfo.h"
#include "production/AreaManager.h"
#include "production/ProductionManager.h"
#include "production/ProductionTypes.h"
#include "ui/TabManager.h"
#include "widgets/CameraController.h"

namespace game {

// An area without areaInfo counts as costing 0 in clean money, the same fallback Purchase uses
// when it pays.
bool BuyNewPyramid::Affordable() const {
    ConsumableManager* money = ConsumableManager::Instance();
    if (!currentArea || !money || currentArea->isUnlocked || !currentArea->CanBeUnlocked()) return false;
    const AreaInfo* info = currentArea->areaInfo;
    const float price = info ? info->price : 0;
    return money->GetConsumable(info ? info->priceType : ConsumableType::CleanMoney).HasEnough(price);
}

void BuyNewPyramid::onEnable() {
    closing_ = false;
    if (!canvasGroup) return;
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    eng::tw::fade(*canvasGroup, 1, kFadeSeconds).realtime().onComplete([this] {
        // Read when the fade ends and not when it starts, so it picks up a result that Setup
        // stored in the meantime.
        if (canvasGroup) canvasGroup->interactable = canBeBought;
    });
}

void BuyNewPyramid::Setup(AreaManager* manager) {
    currentArea = manager;
    if (!object().activeSelf()) object().setActive(true);
    closing_ = false;
    const float price = manager && manager->areaInfo ? manager->areaInfo->price : 0;
    if (priceText) priceText->text = NumberFormatter::Format(price, NumberFormat::Value);
    canBeBought = Affordable();
    if (buttonBg) buttonBg->color = canBeBought ? enableColor : disableColor;
    // During the fade-in alpha is below 1, and input is left to the callback in onEnable.
    if (canvasGroup && canvasGroup->alpha >= 1) canvasGroup->interactable = canBeBought;
}

bool BuyNewPyramid::IsOpen() const {
    return object().activeSelf() && !closing_;
}

void BuyNewPyramid::onUpdate() {
    // The balance moves while the popup is open: the button follows it.
    if (!closing_ && currentArea && Affordable() != canBeBought) Setup(currentArea);
}

bool BuyNewPyramid::Purchase() {
    if (!currentArea || currentArea->isUnlocked || !canBeBought) return false;
    // The last Setup may be stale: the money may have been spent since, or the area lost its build.
    if (!Affordable()) {
        Setup(currentArea);
        return false;
    }
    AreaManager& area = *currentArea;
    ConsumableManager* money = ConsumableManager::Instance();
    const AreaInfo* info = area.areaInfo;
    money->GetConsumable(info ? info->priceType : ConsumableType::CleanMoney).Consume(info ? info->price : 0);
    area.FullUnlock();
    // Saved after both the payment and the unlock, so that the record reflects the two together.
    ProductionManager::Save();
    if (TabManager* tabs = TabManager::Instance()) tabs->UnlockTab(area.TabIndex());
    ClosePopup();
    const DataManager* data = DataManager::Instance();
    if (data && data->Player_Data.hapticsOn)
        if (const eng::Platform* platform = eng::Engine::current().findSystem<eng::Platform>())
            if (eng::Haptics* haptics = platform->services().haptics)
                haptics->pulse(eng::HapticKind::MediumImpact);
    ProductionHooks::CompleteStep(TutorialStepName::Removed);
    return true;
}

void BuyNewPyramid::ClosePopup() {
    // A second call during the fade would start another one, so it is ignored.
    if (!object().activeSelf() || closing_) return;
    closing_ = true;
    auto done = [this] {
        // While a tutorial runs the camera is left as it is and not handed back to the player.
        if (CameraController* camera = CameraController::Instance();
            camera && !ProductionHooks::tutorialRunning)
            camera->isEnabled = true;
        object().setActive(false);
        closing_ = false;
    };
    // With nothing to fade, the closing work is done at once.
    if (!canvasGroup) {
        done();
        return;
    }
    canvasGroup->interactable = false;
    eng::tw::fade(*canvasGroup, 0, kFadeSeconds).realtime().onComplete(done);
}

}  // namespace game
