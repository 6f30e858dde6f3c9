// ProductionManager: the scene's list of areas in index order (GameManager's area functions live here,
// because core sits below production), the price table, and the production record: it restores every area
// from "Areas_Data" before the first frame and hands DataManager the writer that stores it at every save.
#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "production/AreaData.h"
#include "production/BuildingScreen.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace game {

class AreaManager;
class Character;
class CharacterVisualSO;
class WorkSpotsValues;

class ProductionManager : public Singleton<ProductionManager> {
public:
    std::vector<AreaManager*> areaManagers;  // index order: ind equals the position
    WorkSpotsValues* workSpotsValues = nullptr;
    CharacterVisualSO* characterVisualSO = nullptr;  // the wardrobe
    std::vector<BuildingScreen> buildingScreens;
    eng::Transform* viewPoint = nullptr;  // where the camera watches the production world from
    eng::SceneObject* panel = nullptr;    // the production view's buttons, shown with the view

    void ShowView(bool shown);
    int GetUnlockedAreaAmount() const;
    int PositionOf(const AreaManager* manager) const;
    void FocusOnArea(AreaManager& areaManager, bool centerCam);
    void UnfocusAllAreas();
    void UnfocusAllFacilities();
    void CheckNextAreaToUnlock();
    static bool GetUnlock(int index) { return index == 0; }
    void ActivateOfflineUpgradeFeedback();
    // Restores every area from its record; a list that does not fit the scene changes nothing and says why.
    bool LoadAreas(const std::vector<AreaData>& areas, std::string& problem);
    std::vector<AreaData> TakeAreas() const;
    // A fresh outfit drawn from the wardrobe's clients, staff or mafia clients.
    void ChangeClientAppearance(Character& character);
    void ChangeWorkerAppearance(Character& character);
    void ChangeMafiaAppearance(Character& character);
    // Writes the record now, through DataManager's save.
    static void Save();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("areaManagers", areaManagers);
        v("workSpotsValues", workSpotsValues);
        v("characterVisualSO", characterVisualSO);
        v("viewPoint", viewPoint);
        v("panel", panel);
    }

private:
    void RestoreFromRecord();
};

}  // namespace game

// Restores the areas before any facility starts, so the facilities start from the restored spots.
template <>
inline constexpr int eng::executionOrder<game::ProductionManager> = -50;
