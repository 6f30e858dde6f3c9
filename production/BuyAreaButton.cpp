#include "production/BuyAreaButton.h"

#include <cmath>

#include "core/ConsumableManager.h"
#include "core/NumberFormatter.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "production/AreaInfo.h"
#include "production/AreaManager.h"
#include "production/ProductionManager.h"
#include "production/ProductionTypes.h"

namespace game {

void BuyAreaButton::onCreate() {
    if (button) clicked = button->onClick.subscribe([this] { Buy(); });
}

void BuyAreaButton::Setup(AreaManager* manager) {
    areaManager = manager;
    if (manager && !manager->isUnlocked && manager->CanBeUnlocked()) ShowAreaButton();
    else if (button) button->object().setActive(false);
}

void BuyAreaButton::ShowAreaButton() {
    priceShown = true;
    shownMoney = -1;
    if (button) button->object().setActive(true);
}

void BuyAreaButton::TurnOffAreaIcon() {
    priceShown = false;
    if (button) button->object().setActive(false);
}

bool BuyAreaButton::Buy() {
    AreaManager* manager = areaManager;
    ConsumableManager* money = ConsumableManager::Instance();
    if (!manager || !money || manager->isUnlocked || !manager->CanBeUnlocked()) return false;
    const float price = manager->areaInfo ? manager->areaInfo->price : 0;
    Consumable& currency = money->GetConsumable(manager->areaInfo ? manager->areaInfo->priceType
                                                                  : ConsumableType::CleanMoney);
    if (!currency.HasEnough(price)) return false;
    currency.Consume(price);
    manager->FullUnlock();
    ProductionManager::Save();
    ProductionHooks::CompleteStep(TutorialStepName::Removed);
    return true;
}

void BuyAreaButton::onUpdate() {
    if (!priceShown || !areaManager || !button) return;
    const ConsumableManager* money = ConsumableManager::Instance();
    const float have = money ? money->cleanMoney.value : 0;
    if (have == shownMoney) return;
    shownMoney = have;
    const float price = areaManager->areaInfo ? areaManager->areaInfo->price : 0;
    button->interactable = have >= price;
    if (label)
        label->text = "Buy " + areaManager->areaName + " " + NumberFormatter::FormatValue(std::int64_t(price));
}

void StartBuildingButton::onCreate() {
    if (button)
        clicked = button->onClick.subscribe([this] {
            if (!areaManager || areaManager->isBuilding || !areaManager->CanStartBuilding()) return;
            areaManager->StartBuilding();
            ProductionManager::Save();
        });
}

void StartBuildingButton::onUpdate() {
    if (!button || !areaManager) return;
    const bool offered = !areaManager->isBuilding && areaManager->CanStartBuilding();
    if (button->object().activeSelf() != offered) button->object().setActive(offered);
}

}  // namespace game
