#include "ui/UpgradesManager.h"

#include <algorithm>
#include <cstdlib>

#include "core/ConsumableManager.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/BuilderUpgradeButton.h"
#include "production/FacilityUpgrades_Screen.h"
#include "production/ProductionManager.h"
#include "production/ProductionTypes.h"
#include "progression/Upgradable.h"
#include "progression/UpgradeButton.h"
#include "ui/Tab.h"
#include "ui/TabManager.h"

namespace game {
namespace {


void setShown(UpgradeButton* b, bool shown) {
    if (b) b->object().setActive(shown);
}

}  // namespace

void UpgradesManager::onCreate() {
    clicked_ = UpgradeButton::OnClicked.subscribe([this](UpgradeButton&) { dirty_ = true; });
    money_ = ConsumableManager::OnValueChanged.subscribe([this] { dirty_ = true; });
    spots_ = ProductionHooks::UpdateWorkerText.subscribe([this] { dirty_ = true; });
    view_ = ProductionHooks::ViewShown.subscribe([this](bool shown) {
        if (canvasGroup) canvasGroup->object().setActive(shown);
        if (shown) BindPages(areaIndex);
    });
    builder_ = BuilderUpgradeButton::OnPressed.subscribe([this] { OpenBuilderUpgrades(); });
    // The areas learn their tab through the production manager's list.
    if (ProductionManager* production = ProductionManager::Instance();
        production && production->buildingScreens.empty())
        production->buildingScreens = buildingScreens;
}

void UpgradesManager::onStart() {
    SetButtons();
    HideGlobalUpgrades();
    HideBuilderUpgrades();
    if (offlineGainsButton) offlineGainsButton->Setup(offlineGainsButton->upgradable);
    if (builderSpeedButton) builderSpeedButton->Setup(builderSpeedButton->upgradable);
    BindPages(areaIndex);
}

void UpgradesManager::onUpdate() {
    // Money changes with every payment of the world; a few redraws a second keep the prices' looks true
    // without formatting every button every frame. A tap redraws its own button at once.
    if (!dirty_) return;
    const float now = eng::Engine::current().time().unscaledTime();
    if (now < nextRedraw_) return;
    nextRedraw_ = now + kRedrawSeconds;
    RedrawNow();
}

void UpgradesManager::RedrawNow() {
    dirty_ = false;
    for (auto* list : {&surfaceFacilityUpgrades_Screens, &undergroundFacilityUpgrades_Screens})
        for (FacilityUpgrades_Screen* page : *list)
            if (page && page->facility) page->UpdateButtons();
    for (UpgradeButton* b : {offlineGainsButton, builderSpeedButton})
        if (b && b->object().activeSelf()) b->UpdateUpgradeText();
    for (UpgradeButton* b : upgradeButtons)
        if (b && b->upgradable) b->UpdateUpgradeText();
}

void UpgradesManager::SetButtons() {
    const GameManager* game = GameManager::Instance();
    Upgradable* train = game ? game->upgradable.get() : nullptr;
    if (!train || !train->upgradesSO) return;
    const size_t n = std::min(train->upgradesSO->upgradesInfo.upgrades.size(), upgradeButtons.size());
    for (size_t i = 0; i < n; ++i)
        if (upgradeButtons[i]) upgradeButtons[i]->Setup(train, int(i));
}

AreaManager* UpgradesManager::AreaOf(int index) const {
    if (buildingScreens.empty()) return nullptr;
    const int at = std::clamp(index, 0, int(buildingScreens.size()) - 1);
    const std::vector<AreaManager*>& managers = buildingScreens[size_t(at)].managers;
    const size_t pos = size_t(std::abs(ProductionHooks::currentFloor - 1));
    return pos < managers.size() ? managers[pos] : nullptr;
}

const std::vector<FacilityUpgrades_Screen*>& UpgradesManager::CurrentPages() const {
    return ProductionHooks::currentFloor == 0 ? undergroundFacilityUpgrades_Screens
                                              : surfaceFacilityUpgrades_Screens;
}

void UpgradesManager::BindPages(int index) {
    if (buildingScreens.empty()) return;
    const int at = std::clamp(index, 0, int(buildingScreens.size()) - 1);
    const std::vector<AreaManager*>& managers = buildingScreens[size_t(at)].managers;
    const Area* surface = !managers.empty() && managers[0] ? managers[0]->area : nullptr;
    const Area* underground = managers.size() > 1 && managers[1] ? managers[1]->area : nullptr;
    for (FacilityUpgrades_Screen* page : surfaceFacilityUpgrades_Screens)
        if (page) page->Bind(surface);
    for (FacilityUpgrades_Screen* page : undergroundFacilityUpgrades_Screens)
        if (page) page->Bind(underground);
}

void UpgradesManager::Focus(int index, bool centerCam, bool unlocked) {
    if (buildingScreens.empty()) return;
    index = std::clamp(index, 0, int(buildingScreens.size()) - 1);
    AreaManager* area = AreaOf(index);
    if (!area) return;
    isFocusing = true;
    if (unlocked) ShowButtons();
    if (ProductionManager* production = ProductionManager::Instance())
        production->FocusOnArea(*area, centerCam);
    areaIndex = index;
    BindPages(index);
}

void UpgradesManager::HideButtons() {
    if (buttonsCanvasGroup) buttonsCanvasGroup->setShown(false);
}
void UpgradesManager::ShowButtons() {
    if (buttonsCanvasGroup) buttonsCanvasGroup->setShown(true);
}

void UpgradesManager::ShowGlobalUpgrades() {
    setShown(offlineGainsButton, true);
    if (offlineGainsButton) offlineGainsButton->UpdateUpgradeText();
}

void UpgradesManager::HideGlobalUpgrades() {
    setShown(offlineGainsButton, false);
    // The builders' upgrade sits on the global page: leaving the page puts it away too.
    HideBuilderUpgrades();
}

void UpgradesManager::ShowBuilderUpgrades() {
    setShown(builderSpeedButton, true);
    if (builderSpeedButton) builderSpeedButton->UpdateUpgradeText();
    if (BuilderUpgradeButton* world = BuilderUpgradeButton::Instance()) world->SetPosition();
}

void UpgradesManager::OpenBuilderUpgrades() {
    ShowGlobalUpgrades();
    if (TabManager* tabs = TabManager::Instance()) {
        Tab* global = nullptr;
        for (Tab* t : tabs->tabs)
            if (t && t->isGlobal) global = t;
        if (global) {
            // One press opens the page: the strip rises at once rather than on a second press.
            if (!tabs->tabsUp) tabs->ShowTabs();
            tabs->SelectTab(global);
        }
    }
    ShowBuilderUpgrades();
}

void UpgradesManager::HideBuilderUpgrades() {
    setShown(builderSpeedButton, false);
}

void UpgradesManager::LockUpgradeScroll(bool _active) {
    for (eng::PageScroller* s : {surfaceScrollRect.get(), undergroundScrollRect.get()})
        if (s) s->setEnabled(!_active);
}

}  // namespace game
