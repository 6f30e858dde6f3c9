#include "ui/TabManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/tween/Tweens.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/Facility.h"
#include "production/FacilityCollider.h"
#include "production/FacilityUpgrades_Screen.h"
#include "production/ProductionManager.h"
#include "production/ProductionTypes.h"
#include "ui/BuyNewPyramid.h"
#include "ui/CanvasManager.h"
#include "ui/Tab.h"
#include "ui/UpgradesManager.h"

namespace game {
namespace {


void trainInfos(bool shown) {
    if (CanvasManager* hud = CanvasManager::Instance()) hud->ToggleTrainInfos(shown);
}

int pageCount(const eng::RectTransform* content) {
    return content ? int(content->transform().childCount()) : 0;
}

}  // namespace

void TabManager::onCreate() {
    // Areas and facilities ask for their tab when they are focused.
    selectTab_ = ProductionHooks::SelectTab.subscribe(
        [this](int index, bool centerCam) { SelectTab(index, centerCam); });
    facility_ = ProductionHooks::FacilityFocused.subscribe([this](Facility& f) {
        if (const FacilityUpgrades_Screen* page = f.facilityUpgradesScreen.get()) SnapToSection(page->index);
    });
    // The floor switch says which floor is in view; the pages and colours follow it.
    switched_ = ProductionHooks::FloorSwitched.subscribe([](bool underground) {
        ProductionHooks::currentFloor = underground ? 0 : 1;
        ProductionHooks::FloorChanged(ProductionHooks::currentFloor);
    });
    floor_ = ProductionHooks::FloorChanged.subscribe([this](int floor) {
        if (floor == 0)
            ChangeColorThemeUnderground();
        else
            ChangeColorThemeSurface();
    });
    if (surfaceVerticalScrollSnap)
        pageChanged_ = surfaceVerticalScrollSnap->onPageChanged.subscribe([this](int) {
            if (currentScrollSnap == surfaceVerticalScrollSnap.get()) ChangeSection();
        });
    if (undergroundVerticalScrollSnap)
        pageChangedUnder_ = undergroundVerticalScrollSnap->onPageChanged.subscribe([this](int) {
            if (currentScrollSnap == undergroundVerticalScrollSnap.get()) ChangeSection();
        });
}

void TabManager::onStart() {
    for (size_t i = 0; i < tabs.size(); ++i) {
        Tab* tab = tabs[i];
        if (!tab) continue;
        const ProductionManager* production = ProductionManager::Instance();
        const AreaManager* area =
            production && i < production->areaManagers.size() ? production->areaManagers[i] : nullptr;
        tab->Setup(int(i), this, tab->isGlobal || (area && area->isUnlocked));
    }
    currentTab = tabs.empty() ? nullptr : tabs.front();
    if (currentTab) currentTab->Select();
    if (container) container->anchoredPosition.y = downHeight;
    tabsUp = false;
    if (ProductionHooks::currentFloor == 0)
        ChangeColorThemeUnderground();
    else
        ChangeColorThemeSurface();
}

int TabManager::AreaTabCount() const {
    int n = 0;
    for (const Tab* t : tabs)
        if (t && !t->isGlobal) ++n;
    return n;
}

void TabManager::MoveStrip(float height, bool up) {
    isAnimatingTabs = true;
    if (up) tabsUp = true;
    if (!container) {
        isAnimatingTabs = false;
        tabsUp = up;
        return;
    }
    eng::tw::anchorPosY(*container, height, kMoveSeconds).realtime().onComplete([this, up] {
        isAnimatingTabs = false;
        tabsUp = up;
    });
}

void TabManager::ShowTabs() {
    if (isAnimatingTabs) return;
    MoveStrip(upHeight, true);
}

void TabManager::HideTabs() {
    if (!tabsUp || isAnimatingTabs || (currentTab && currentTab->isGlobal)) return;
    MoveStrip(downHeight, false);
}

void TabManager::SelectTab(Tab* tab) {
    if (!tab) return;
    if (!tabsUp) {
        trainInfos(false);
        ShowTabs();
        return;
    }
    // The global tab keeps the strip up.
    if (!tab->isGlobal) HideTabs();
    ProductionManager* production = ProductionManager::Instance();
    UpgradesManager* upgrades = UpgradesManager::Instance();
    if (tab->isGlobal) {
        if (production) production->UnfocusAllAreas();
        if (pyramidPopup) pyramidPopup->ClosePopup();
        if (surfaceUpgradesGroup) surfaceUpgradesGroup->setShown(false);
        if (undergroundUpgradesGroup) undergroundUpgradesGroup->setShown(false);
    } else {
        if (production) production->UnfocusAllFacilities();
        if (upgrades) upgrades->Focus(tab->index, true, true);
    }
    FinishSelect(tab);
}

void TabManager::SelectTab(int index, bool centerCam) {
    if (tabs.empty()) return;
    if (!tabsUp) {
        trainInfos(false);
        ShowTabs();
    }
    if (UpgradesManager* upgrades = UpgradesManager::Instance()) upgrades->Focus(index, centerCam, true);
    // Clamped as the building screens are: past the last area tab is the last area tab, never the global one.
    const int areaTabs = AreaTabCount();
    FinishSelect(tabs[size_t(std::clamp(index, 0, std::max(0, areaTabs - 1)))]);
}

void TabManager::FinishSelect(Tab* tab) {
    if (!tab) return;
    // An area bought by any route shows its tab unlocked.
    if (const ProductionManager* production = ProductionManager::Instance();
        production && !tab->isGlobal && !tab->unlocked &&
        size_t(tab->index) < production->areaManagers.size()) {
        const AreaManager* area = production->areaManagers[size_t(tab->index)];
        if (area && area->isUnlocked) tab->Unlock();
    }
    for (Tab* t : tabs)
        if (t) t->Unselect();
    tab->Select();
    currentTab = tab;
    ChangeTabsBGColor();
    SetTabColors();
    if (tab->isGlobal) {
        if (surfaceUpgradesGroup) surfaceUpgradesGroup->setShown(false);
        if (undergroundUpgradesGroup) undergroundUpgradesGroup->setShown(false);
    } else {
        ShowHideContent(true);
    }
    if (UpgradesManager* upgrades = UpgradesManager::Instance()) {
        upgrades->SetButtons();
        upgrades->RedrawNow();
    }
}

void TabManager::UnlockTab(int index) {
    if (index < 0 || index >= int(tabs.size()) || !tabs[size_t(index)]) return;
    tabs[size_t(index)]->Unlock();
    if (UpgradesManager* upgrades = UpgradesManager::Instance()) upgrades->Focus(index, true, true);
    ShowHideContent(true);
}

void TabManager::ShowHideContent(bool _show) {
    if (_show && currentTab && !currentTab->isGlobal) {
        if (currentTab->unlocked) {
            if (pyramidPopup) pyramidPopup->ClosePopup();
            const bool surface = ProductionHooks::currentFloor != 0;
            if (surfaceUpgradesGroup) surfaceUpgradesGroup->setShown(surface);
            if (undergroundUpgradesGroup) undergroundUpgradesGroup->setShown(!surface);
            return;
        }
        const ProductionManager* production = ProductionManager::Instance();
        const size_t i = size_t(currentTab->index);
        if (pyramidPopup && production && i < production->areaManagers.size())
            pyramidPopup->Setup(production->areaManagers[i]);
    }
    if (surfaceUpgradesGroup) surfaceUpgradesGroup->setShown(false);
    if (undergroundUpgradesGroup) undergroundUpgradesGroup->setShown(false);
}

void TabManager::ChangeTabsBGColor() {
    if (!bgColor) return;
    const int at = currentTab ? currentTab->index : 0;
    if (isUngerground)
        bgColor->color = mediumUndergroundColor;
    else
        bgColor->color = at == 0 ? mediumSurfaceColor : at == 1 ? greenTabColor : orangeTabColor;
}

void TabManager::SetTabColors() {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && tabs[i]->tabBG)
            tabs[i]->tabBG->color = i == 0 ? mediumSurfaceColor : i == 1 ? greenTabColor : orangeTabColor;
}

void TabManager::ChangeColorThemeSurface() {
    isUngerground = false;
    currentScrollSnap = surfaceVerticalScrollSnap.get();
    const UpgradesManager* upgrades = UpgradesManager::Instance();
    scrollChildCount = std::max(0, pageCount(upgrades ? upgrades->surfaceContentScroll.get() : nullptr) - 1);
    ChangeTabsBGColor();
    ShowHideContent(true);
    SetTabColors();
}

void TabManager::ChangeColorThemeUnderground() {
    isUngerground = true;
    currentScrollSnap = undergroundVerticalScrollSnap.get();
    const UpgradesManager* upgrades = UpgradesManager::Instance();
    scrollChildCount =
        std::max(0, pageCount(upgrades ? upgrades->undergroundContentScroll.get() : nullptr) - 1);
    if (bgColor) bgColor->color = mediumUndergroundColor;
    if (currentTab && currentTab->tabBG) currentTab->tabBG->color = mediumUndergroundColor;
    ShowHideContent(true);
}

void TabManager::SnapToSection(int _index) {
    if (currentScrollSnap) currentScrollSnap->goToPage(std::abs(_index - scrollChildCount));
}

void TabManager::ChangeSection() {
    if (ProductionHooks::StepIsRemoved() || !currentTab || currentTab->isGlobal || !currentScrollSnap) return;
    const UpgradesManager* upgrades = UpgradesManager::Instance();
    if (!upgrades) return;
    const int page = currentScrollSnap->currentPage();
    for (const FacilityUpgrades_Screen* screen : upgrades->CurrentPages()) {
        if (!screen || std::abs(screen->index - scrollChildCount) != page) continue;
        if (screen->facility && screen->facility->facilityCollider)
            screen->facility->facilityCollider->Focus(true, false);
        return;
    }
}

void TabManager::ToggleTabSelection(Tab* tab, bool canSelectTab) {
    if (tab) tab->canSelectTab = canSelectTab;
}

}  // namespace game
