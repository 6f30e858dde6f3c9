/*
 * Moves an area from locked through building to unlocked, and keeps its focus and tap boost.
 * SetupData restores a record by one of three paths; in play, StartBuilding, DeliverBlocks and
 * FullUnlock carry the area forward, and TakeData copies the state back out. A builder is itself
 * an area: the manager that owns the build activates it, takes its block count per delivery and
 * disables it on unlock. The builder last activated is shared through CurrentBuilder.
 */
#include "production/AreaManager.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GlobalValues.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "production/Area.h"
#include "production/BuyAreaButton.h"
#include "production/Facility.h"
#include "production/ProductionManager.h"
#include "production/ProductionProps.h"
#include "production/ProductionTypes.h"
#include "production/UIOverlay.h"
#include "production/WorkSpot.h"
#include "progression/Upgradable.h"
#include "progression/UpgradesSO.h"

namespace game {
namespace {

float TapBoostPerk() { return GlobalValues::TapBoostPercent(); }

float Now() { return eng::Engine::current().time().time(); }

}  // namespace

// The perk is a percentage that scales both step and ceiling: at 50 the step is 0.3 and the
// ceiling 2.25.
float AreaManager::TapStep() const { return 0.2f + 0.2f * TapBoostPerk() / 100; }
float AreaManager::maxTapBoost() const { return 1.5f + 1.5f * TapBoostPerk() / 100; }

bool AreaManager::CanBeUnlocked() const {
    // Without a builder there are no blocks to wait for, so the area can be unlocked at once.
    return !areaBuilder || blocksDelivered >= blocksNeeded;
}

bool AreaManager::CanStartBuilding() const {
    if (isUnlocked) return false;
    // Depends on the area one index before this one; index 0 passes -1.
    return ProductionManager::GetUnlock(ind - 1);
}

float AreaManager::BuildFill() const {
    const float need = blocksNeeded <= 0 ? 1.0f : float(blocksNeeded);
    return std::clamp(float(blocksDelivered) / need, 0.0f, 1.0f);
}

int AreaManager::TabIndex() const {
    int index = ind;
    // Underground areas are numbered on from the building screens: with 5 screens, ind 7 gives tab
    // 2. The inner max keeps the clamp's upper bound from falling below 0 when there are no
    // screens.
    if (underground) {
        const ProductionManager* production = ProductionManager::Instance();
        const int screens = production ? int(production->buildingScreens.size()) : 0;
        // The last building screen, never one past it.
        index = std::clamp(ind - screens, 0, std::max(0, screens - 1));
    }
    return index;
}

void AreaManager::onCreate() {
    if (area) {
        area->parentManager = this;
        area->BindFacilities();
    }
}

void AreaManager::onStart() { StartHook(); }

// AreaBuilder overrides this with an empty body, so a builder does not set up a button here.
void AreaManager::StartHook() {
    if (button) button->Setup(this);
}

void AreaManager::LoadUpgrades(const AreaData* data) {
    upgradesInfo = AreaUpgradeInfo{};
    if (!data) return;
    upgradesInfo = data->areaStats.upgradesInfo;
    if (!area) return;
    // Spots of a facility share their facility's table: one list of levels a facility, in table order.
    for (size_t f = 0; f < area->facilities.size() && f < upgradesInfo.facilityUpgradeInfos.size(); ++f) {
        const Facility* facility = area->facilities[f];
        const WorkSpot* first = facility ? facility->FirstWorkspot() : nullptr;
        UpgradesSO* table = first ? first->upgradesSO : nullptr;
        if (!table) continue;
        const std::vector<int>& levels = upgradesInfo.facilityUpgradeInfos[f].workstationLevels;
        auto& upgrades = table->upgradesInfo.upgrades;
        // Missing levels become 0 and excessive ones are cut to the maximum: saved 3, 9 for three
        // upgrades with a maximum of 5 gives 3, 5, 0.
        for (size_t k = 0; k < upgrades.size(); ++k)
            upgrades[k].level = k < levels.size() ? std::clamp(levels[k], 0, upgrades[k].MaxLevel()) : 0;
    }
}

AreaData AreaManager::TakeData() const {
    AreaData data;
    data.isUnlocked = isUnlocked;
    data.isBuilding = isBuilding;
    data.blocksDelivered = blocksDelivered;
    if (!area) return data;
    // A null slot still adds a 0 and an empty level list, so both lists stay aligned with the
    // facility order that loading matches by index.
    for (const Facility* facility : area->facilities) {
        // A house paid for but still waiting for its camera move is already the player's.
        data.workersPerFacility.push_back(facility ? facility->Worker_Amount + (facility->unlockPending ? 1 : 0) : 0);
        FacilityUpgradeInfos levels;
        const WorkSpot* first = facility ? facility->FirstWorkspot() : nullptr;
        if (first && first->upgradesSO)
            for (const Upgrade& u : first->upgradesSO->upgradesInfo.upgrades) levels.workstationLevels.push_back(u.level);
        data.areaStats.upgradesInfo.facilityUpgradeInfos.push_back(std::move(levels));
    }
    return data;
}

void AreaManager::SetupData(const AreaData* data) {
    // Comes before LoadFacilities, so the shared tables already hold the restored levels when the
    // spots are initialised.
    LoadUpgrades(data);
    if (data) {
        blocksDelivered = data->blocksDelivered;
        // Unlocked is tested before building, so a record with both flags set is restored as
        // unlocked.
        if (data->isUnlocked) {
            if (area) area->LoadFacilities(*data);
            QuickUnlock();
            return;
        }
        if (data->isBuilding) {
            StartBuilding();
            return;
        }
    }
    if (pyramidLayers) pyramidLayers->setActive(false);
}

void AreaManager::QuickUnlock() {
    for (eng::SceneObject* e : effects)
        if (e) e->setActive(false);
    if (areaSocket) areaSocket->setActive(true);
    if (pyramidLayers) pyramidLayers->setActive(false);
    if (areaBuilder) areaBuilder->Disable();
    // Raised before the group is visited: two areas that list each other would otherwise call each
    // other without end.
    isUnlocked = true;
    for (AreaManager* grouped : groupedAreaManagers)
        if (grouped && grouped != this && !grouped->isUnlocked) grouped->QuickUnlock();
    ProductionHooks::UpdateWorkerText();
}

void AreaManager::StartBuilding() {
    isBuilding = true;
    if (pyramidLayers) {
        pyramidLayers->setActive(true);
        UpdatePyramidFill();
    }
    if (areaBuilder) areaBuilder->Activate();
}

void AreaManager::UpdatePyramidFill() {
    if (!pyramidLayers) return;
    // A PyramidLayers component, if there is one, takes the fill itself; otherwise the children
    // are switched on and off directly.
    if (PyramidLayers* layers = pyramidLayers->getComponent<PyramidLayers>()) {
        layers->UpdateLayers(BuildFill());
        return;
    }
    // The layers fill bottom up: the first children show first.
    const size_t layers = pyramidLayers->transform().childCount();
    // The small addition stops rounding from losing a layer when the product lands just under a
    // whole number. With 4 layers, 7 of 10 blocks gives 2.8 and shows 2.
    const size_t shown = size_t(BuildFill() * float(layers) + 1e-4f);
    for (size_t i = 0; i < layers; ++i) pyramidLayers->transform().child(i).object().setActive(i < shown);
}

void AreaManager::DeliverBlocks() {
    if (!areaBuilder) return;
    // The count is not capped and may pass blocksNeeded; BuildFill clamps the fraction, and
    // CanBeUnlocked accepts any surplus.
    blocksDelivered += areaBuilder->blocksPerDeliver;
    UpdatePyramidFill();
    if (CanBeUnlocked()) {
        if (button) button->ShowAreaButton();
        areaBuilder->Deactivate();
    }
}

// The path that also shows the unlock effect and has the next area checked, unlike QuickUnlock.
// Grouped areas go through it too, with the flag raised first to end mutual links.
void AreaManager::FullUnlock() {
    if (areaBuilder) areaBuilder->Disable();
    if (areaSocket) areaSocket->setActive(true);
    if (unlockEffect) unlockEffect->setActive(true);
    isUnlocked = true;
    isBuilding = false;
    for (AreaManager* grouped : groupedAreaManagers)
        if (grouped && grouped != this && !grouped->isUnlocked) grouped->FullUnlock();
    if (pyramidLayers) pyramidLayers->setActive(false);
    if (button) button->TurnOffAreaIcon();
    ProductionHooks::UpdateWorkerText();
    if (ProductionManager* production = ProductionManager::Instance()) production->CheckNextAreaToUnlock();
}

void AreaManager::Focus(bool centerCam) {
    if (isFocus) return;
    if (ProductionManager* production = ProductionManager::Instance()) {
        production->UnfocusAllAreas();
        production->UnfocusAllFacilities();
    }
    // Set after the unfocus calls, so nothing they do to this area's flag can undo it.
    isFocus = true;
    if (centerCam) UIOverlay::CenterCamera(transform().position());
    ProductionHooks::SelectTab(TabIndex(), false);
}

void AreaManager::Tapping() {
    currentTime = Now();
    // Without a perk, taps from rest give 1.2, 1.4 and then 1.5, where the ceiling cuts off 1.6.
    // Each tap also restarts the delay before the boost falls.
    tapBoost = std::clamp(tapBoost + TapStep(), 1.0f, maxTapBoost());
    ++tapCount;
    if (tapBoostFx && !tapBoostFx->activeSelf()) tapBoostFx->setActive(true);
}

void AreaManager::onFixedUpdate() {
    if (tapBoost > 1 && Now() > currentTime + tapDelayTime) {
        // Restarting the clock makes the boost lose one step per delay rather than one per fixed
        // update. From 1.5 without a perk it falls to 1.3, 1.1 and then 1, where the clamp stops
        // it.
        currentTime = Now();
        tapBoost = std::clamp(tapBoost - TapStep(), 1.0f, maxTapBoost());
        if (tapCount > 0) --tapCount;
    }
    if (tapBoost <= 1 && tapBoostFx && tapBoostFx->activeSelf()) tapBoostFx->setActive(false);
}

void AreaManager::onPointerUp() {
    if (UIOverlay::CameraMoving() || !isUnlocked) return;
    if (UIOverlay::PointerOverUI()) return;
    // The tap that focuses an area adds no boost; only taps on an area already in focus do, and
    // not while the tutorial runs.
    if (isFocus) {
        if (!ProductionHooks::tutorialRunning) Tapping();
        return;
    }
    const GameManager* game = GameManager::Instance();
    if (!game || game->canFocus) Focus(true);
}

void AreaManager::CheckAreaCompletion() {
    if (area) (void)area->IsComplete();
}

void AreaManager::OnFinishedUpgrade(UpgradeType upgradeType) {
    if (!area) return;
    switch (upgradeType) {
    case UpgradeType::proccessSpeed:
    case UpgradeType::gainsMultiply: area->ActivateVFX(upgradeType); break;
    case UpgradeType::offlineTime:
        if (ProductionManager* production = ProductionManager::Instance()) production->ActivateOfflineUpgradeFeedback();
        break;
    case UpgradeType::autoAscend:
        area->ActivateVFX(upgradeType);
        area->EndWorkAtFacilityOfType(FacilityType::FinalDelivery);
        break;
    default: break;
    }
}

// ---- builders ---------------------------------------------------------------------------------------------

void AreaBuilder::Activate() {
    for (eng::SceneObject* o : visualObjects)
        if (o) o->setActive(true);
    if (areaSocket) areaSocket->setActive(true);
    if (area) area->object().setActive(true);
    // For a builder this flag means it is in service: Activate raises it and Disable lowers it.
    isUnlocked = true;
    if (regionToBeReplacedWith) regionToBeReplacedWith->setActive(false);
    UpdateVisualAnim();
    CurrentBuilder = this;
}

void AreaBuilder::UpdateVisualAnim() {
    const Facility* first = area && !area->facilities.empty() ? area->facilities.front() : nullptr;
    rock = first ? first->Worker_Amount : 0;
}

void AreaBuilder::CheckAreaCompletion() {
    AreaManager::CheckAreaCompletion();
    UpdateVisualAnim();
}

// Hides the builder's own area but leaves isUnlocked and CurrentBuilder alone; Disable is what
// takes the builder out of service.
void AreaBuilder::Deactivate() {
    rock = 0;
    if (area) area->object().setActive(false);
}

void AreaBuilder::Disable() {
    for (eng::SceneObject* o : visualObjects)
        if (o) o->setActive(false);
    if (regionToBeReplacedWith) regionToBeReplacedWith->setActive(true);
    // Remembered before the flag is cleared, so Save runs with the builder already out of service,
    // and disabling an idle builder saves nothing.
    const bool wasActive = isUnlocked;
    isUnlocked = false;
    if (wasActive) ProductionManager::Save();
    object().setActive(false);
}

void AreaBuilder::onDestroy() {
    // The static pointer outlives the object, so it must be cleared here. The comparison keeps a
    // builder activated later from being dropped when an older one is destroyed.
    if (CurrentBuilder == this) CurrentBuilder = nullptr;
}

}  // namespace game
