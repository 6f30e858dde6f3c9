/*
 * Offers one area for sale and keeps the offer in step with the player's money. Setup takes the
 * area and shows or hides the button; while the price is shown, each fixed step runs CheckButtons,
 * which weighs Price against Balance and hands the result to Light. No money is spent here: a tap
 * only selects the area's tab. The second class, StartBuildingButton, shows its control while a
 * building phase can start, and on a tap starts that phase and saves.
 */
#include "production/BuyAreaButton.h"

#include "core/ConsumableManager.h"
#include "core/NumberFormatter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "production/AreaInfo.h"
#include "production/AreaManager.h"
#include "production/ProductionManager.h"
#include "production/ProductionTypes.h"

namespace game {

void BuyAreaButton::onCreate() {
    if (button) clicked = button->onClick.subscribe([this] { FocusOnArea(); });
}

float BuyAreaButton::Price() const {
    return areaManager && areaManager->areaInfo ? areaManager->areaInfo->price : 0;
}

// Read in the currency the area is priced in, so the comparison in CheckButtons is like with like.
// Without area info it falls back to clean money, and without a manager to 0.
float BuyAreaButton::Balance() const {
    ConsumableManager* money = ConsumableManager::Instance();
    if (!money) return 0;
    const ConsumableType type =
        areaManager && areaManager->areaInfo ? areaManager->areaInfo->priceType : ConsumableType::CleanMoney;
    return money->GetConsumable(type).value;
}

void BuyAreaButton::Setup(AreaManager* manager) {
    areaManager = manager;
    if (manager && manager->CanStartBuilding() && !manager->isUnlocked)
        ShowAreaButton();
    else if (button)
        button->object().setActive(false);
}

// The label is written here only, from the price at this moment. Setting priceShown is what lets
// onFixedUpdate start checking the balance.
void BuyAreaButton::ShowAreaButton() {
    priceShown = true;
    if (coinImage) coinImage->setActive(true);
    if (button) button->object().setActive(true);
    UpdateText(Price());
}

void BuyAreaButton::TurnOffAreaIcon() {
    priceShown = false;
    if (button) button->object().setActive(false);
}

void BuyAreaButton::UpdateText(float value) {
    if (label) label->text = NumberFormatter::Format(value, NumberFormat::Value);
}

void BuyAreaButton::BounceOn(bool onOff) {
    bouncing = onOff;
    if (anim) anim->setBool("Bounce", onOff);
}

void BuyAreaButton::Light(bool on, bool touchEffect) {
    BounceOn(on);
    if (bg) bg->color = on ? enableColor : disableColor;
    if (point) point->color = on ? enableColor : disableColor;
    if (button) button->interactable = on;
    // The effect is stopped only when the light goes off and the caller asked for it; turning the
    // light on does not start it.
    if (!on && touchEffect && effect && effect->isPlaying()) effect->stop();
}

// The stored key is itself the once-only guard: when it exists, nothing is written or logged
// again, in later sessions either.
void BuyAreaButton::Marker(const char* key) {
    eng::Platform* platform = eng::Engine::current().findSystem<eng::Platform>();
    if (!platform || platform->prefs().hasKey(key)) return;
    platform->prefs().setString(key, "true");
    eng::Log::info(std::string("PROG ") + key);
}

void BuyAreaButton::CheckButtons() {
    AreaManager* m = areaManager;
    if (!m) return;
    const float price = Price();
    const float balance = Balance();
    if (m->isBuilding) Light(price <= balance && m->CanBeUnlocked(), true);
    if (m->isUnlocked) return;
    Light(price <= balance, false);
    if (m->ind == 1) {
        // With a price of 200, a balance of 100 writes the first marker; a jump straight to 200
        // writes both in the same pass.
        if (balance >= 0.5f * price) Marker("L2_HalfMoneyToBuy");
        if (balance >= price) Marker("L2_EnoughMoneyToBuy");
    } else if (m->ind == 2) {
        const ProductionManager* production = ProductionManager::Instance();
        const AreaManager* second =
            production && production->areaManagers.size() > 1 ? production->areaManagers[1] : nullptr;
        // For this area the marker also waits until the manager at position 1 is unlocked, so
        // money gathered before that does not count.
        if (second && second->isUnlocked && balance >= 0.5f * price) Marker("L3_HalfMoneyToBuy");
    }
}

void BuyAreaButton::FocusOnArea() {
    if (areaManager) ProductionHooks::SelectTab(areaManager->TabIndex(), true);
}

void BuyAreaButton::onFixedUpdate() {
    if (!priceShown || !areaManager || areaManager->isUnlocked) return;
    CheckButtons();
}

void StartBuildingButton::onCreate() {
    if (button)
        clicked = button->onClick.subscribe([this] {
            // Asked again at the tap, because the area may have changed since onUpdate last set
            // the button's visibility.
            if (!areaManager || areaManager->isBuilding || !areaManager->CanStartBuilding()) return;
            areaManager->StartBuilding();
            ProductionManager::Save();
        });
}

void StartBuildingButton::onUpdate() {
    if (!button || !areaManager) return;
    const bool offered = !areaManager->isBuilding && areaManager->CanStartBuilding();
    // Compared first so that setActive runs only when the offer changes, not on every frame.
    if (button->object().activeSelf() != offered) button->object().setActive(offered);
}

}  // namespace game
