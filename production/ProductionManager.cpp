/*
 * Ties the scene's areas to their saved record and applies scene-wide actions to them. onCreate
 * resets shared totals, links each area to its manager and registers the writer; onStart then
 * reads the stored text and passes it to LoadAreas, which checks the whole list before it changes
 * an area. TakeAreas builds the same list for saving. Record and scene are matched by position in
 * areaManagers, where null entries are allowed and skipped.
 */
#include "production/ProductionManager.h"

#include <algorithm>

#include "core/DataManager.h"
#include "engine/core/Transform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/BuyAreaButton.h"
#include "production/CharacterVisuals.h"
#include "production/Facility.h"
#include "production/ProductionTypes.h"
#include "production/FacilityCollider.h"
#include "production/Floor.h"
#include "production/SwitchFloorButton.h"
#include "production/UIOverlay.h"
#include "production/WorkSpot.h"
#include "production/WorkSpotKinds.h"

namespace game {

// These values are static and outlive a scene, so they are reset before the areas are bound.
void ProductionManager::onCreate() {
    // The class-wide totals count the spots of this scene only: each spot's Init adds to them again.
    MoneySpot::totalCapacity = 0;
    NegotiationSpot::totalMafiaPopulation = 0;
    // A new scene opens on the pool and the surface, whatever the last one showed.
    ProductionHooks::viewShown = false;
    ProductionHooks::currentFloor = 1;
    for (AreaManager* manager : areaManagers)
        if (manager && manager->area) {
            // Set before BindFacilities, so the link from area to manager exists while the
            // facilities are bound.
            manager->area->parentManager = manager;
            manager->area->BindFacilities();
        }
    if (DataManager* data = DataManager::Instance())
        data->SetAreasWriter(this, [this] { return AreaDataJson::Write(TakeAreas()); });
}

void ProductionManager::onDestroy() {
    // The writer captures this manager, so it is withdrawn before the manager goes; a later save
    // would otherwise call into a destroyed object.
    if (DataManager* data = DataManager::Instance()) data->SetAreasWriter(nullptr, {});
    Singleton<ProductionManager>::onDestroy();
}

void ProductionManager::onStart() {
    RestoreFromRecord();
}

void ProductionManager::RestoreFromRecord() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    // Without a stored record the scene keeps the state it was built with.
    const std::optional<std::string> text = data->StoredAreas();
    if (!text) return;
    std::string problem;
    std::optional<std::vector<AreaData>> areas = AreaDataJson::Read(*text, problem);
    // LoadAreas runs only if the text could be read. Either step fills in the problem, and the
    // record is then set aside with that reason.
    if (!areas || !LoadAreas(*areas, problem)) data->SetAsideAreas(problem);
}

// Works in two passes: the first only compares sizes and may refuse, the second applies. A
// mismatch in the last area therefore leaves the first one untouched too.
bool ProductionManager::LoadAreas(const std::vector<AreaData>& areas, std::string& problem) {
    if (areas.size() != areaManagers.size()) {
        problem = "it holds " + std::to_string(areas.size()) + " areas and the scene " +
                  std::to_string(areaManagers.size());
        return false;
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        const AreaManager* manager = areaManagers[i];
        const Area* area = manager ? manager->area : nullptr;
        const std::vector<int>& counts = areas[i].workersPerFacility;
        // An area without facility counts has nothing to compare, so it passes the check and still
        // reaches SetupData.
        if (!area || counts.empty()) continue;
        if (counts.size() != area->facilities.size()) {
            problem = "area " + std::to_string(i) + " lists " + std::to_string(counts.size()) +
                      " facilities and the scene has " + std::to_string(area->facilities.size());
            return false;
        }
        for (size_t f = 0; f < counts.size(); ++f) {
            const Facility* facility = area->facilities[f];
            // As many unlocked spots as the facility has is still valid: with 4 spots, 4 passes
            // and 5 refuses the whole record.
            if (facility && counts[f] > int(facility->workSpots.size())) {
                problem = "area " + std::to_string(i) + " facility " + std::to_string(f) + " has " +
                          std::to_string(counts[f]) + " unlocked spots of " +
                          std::to_string(facility->workSpots.size());
                return false;
            }
        }
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        AreaManager* manager = areaManagers[i];
        if (!manager) continue;
        // A copy, because the counts may be raised below while the caller's list stays as it was
        // read.
        AreaData data = areas[i];
        // Spots the scene opens at start were never bought and stay open.
        if (manager->area)
            for (size_t f = 0; f < data.workersPerFacility.size(); ++f)
                if (const Facility* facility = manager->area->facilities[f]) {
                    // Counts the active spots from the start up to the first inactive or null one.
                    // With two open in the scene, a record of 1 becomes 2 and a record of 3 stays
                    // 3. Indexing facilities by f relies on the size check of the first pass.
                    int open = 0;
                    for (const WorkSpot* spot : facility->workSpots)
                        if (spot && spot->object().activeSelf()) ++open;
                        else break;
                    data.workersPerFacility[f] = std::max(data.workersPerFacility[f], open);
                }
        manager->SetupData(&data);
    }
    // An area whose blocks were all delivered waits for its purchase: its builders stay away.
    for (AreaManager* manager : areaManagers)
        if (manager && manager->isBuilding && !manager->isUnlocked && manager->areaBuilder && manager->CanBeUnlocked()) {
            manager->areaBuilder->Deactivate();
            if (manager->button) manager->button->ShowAreaButton();
        }
    return true;
}

std::vector<AreaData> ProductionManager::TakeAreas() const {
    std::vector<AreaData> out;
    out.reserve(areaManagers.size());
    // A null manager still adds an entry, so positions stay aligned and the list has the length
    // LoadAreas demands.
    for (const AreaManager* manager : areaManagers) out.push_back(manager ? manager->TakeData() : AreaData{});
    return out;
}

// Without a wardrobe the character keeps its looks. The wardrobe is assigned before SetupVisual,
// so it is in place when the new visual is set up; the two methods below follow the same order.
void ProductionManager::ChangeClientAppearance(Character& character) {
    if (!characterVisualSO) return;
    character.wardrobe = characterVisualSO;
    character.SetupVisual(characterVisualSO->GetClientVisual(-1));
}

void ProductionManager::ChangeWorkerAppearance(Character& character) {
    if (!characterVisualSO) return;
    character.wardrobe = characterVisualSO;
    character.SetupVisual(characterVisualSO->GetWorkerVisual(-1));
}

void ProductionManager::ChangeMafiaAppearance(Character& character) {
    if (!characterVisualSO) return;
    character.wardrobe = characterVisualSO;
    character.SetupVisual(characterVisualSO->GetMafiaVisual(-1));
}

void ProductionManager::Save() {
    if (DataManager* data = DataManager::Instance()) data->SaveData();
}

void ProductionManager::ShowView(bool shown) {
    if (panel) panel->setActive(shown);
    // Set before the ViewShown event, so its listeners already read the new value.
    ProductionHooks::viewShown = shown;
    ProductionHooks::ViewShown(shown);
    // The camera is shared with the pool and the train: leaving the view from below comes back to the surface,
    // whose layers they are drawn on.
    if (shown) return;
    if (SwitchFloorButton* control = SwitchFloorButton::Instance()) control->SwitchToSurface();
    // The surface is the last entry of floorArray: with 3 floors, a view at index 0 ascends twice.
    // The loop ends only because AscendFloor raises CurrentFloorIndex.
    if (FloorManager* floors = FloorManager::Instance())
        while (floors->CurrentFloorIndex() + 1 < int(floors->floorArray.size())) floors->AscendFloor();
}

// Areas still being built are not counted, only those with isUnlocked set.
int ProductionManager::GetUnlockedAreaAmount() const {
    int n = 0;
    for (const AreaManager* manager : areaManagers)
        if (manager && manager->isUnlocked) ++n;
    return n;
}

int ProductionManager::PositionOf(const AreaManager* manager) const {
    // Turned away first, as null would otherwise match an empty entry in the list.
    if (!manager) return -1;
    for (size_t i = 0; i < areaManagers.size(); ++i)
        if (areaManagers[i] == manager) return int(i);
    return -1;
}

void ProductionManager::FocusOnArea(AreaManager& areaManager, bool centerCam) {
    // An area already in focus returns here, so asking again does not recentre the camera either.
    if (areaManager.isFocus) return;
    UnfocusAllAreas();
    areaManager.isFocus = true;
    if (centerCam && areaManager.area) UIOverlay::CenterCamera(areaManager.area->transform().position());
}

void ProductionManager::UnfocusAllAreas() {
    for (AreaManager* manager : areaManagers)
        if (manager) manager->isFocus = false;
}

// Facility focus is held by the colliders and is separate from the isFocus flag of the areas;
// clearing one leaves the other.
void ProductionManager::UnfocusAllFacilities() {
    for (AreaManager* manager : areaManagers)
        if (manager && manager->area)
            for (Facility* facility : manager->area->facilities)
                if (facility && facility->facilityCollider) facility->facilityCollider->UnFocus();
}

// Looks at index 1 alone, whichever areas are open. Its button is set up only while that area is
// neither unlocked nor being built.
void ProductionManager::CheckNextAreaToUnlock() {
    if (areaManagers.size() < 2 || !areaManagers[1]) return;
    AreaManager* next = areaManagers[1];
    if (!next->isUnlocked && !next->isBuilding && next->button) next->button->Setup(next);
}

// Reaches locked areas as well, since isUnlocked is not checked here.
void ProductionManager::ActivateOfflineUpgradeFeedback() {
    for (AreaManager* manager : areaManagers)
        if (manager && manager->area) manager->area->ActivateVFX(UpgradeType::offlineTime);
}

}  // namespace game
