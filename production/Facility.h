// Facility: one station of an area's chain. It owns its work spots (only the first Worker_Amount are
// unlocked), knows the next station (deliverFacility) and the queue in front of it (deliverLine, optionally a
// specialDeliveryLine), unlocks spots when they are bought, previews the next one, and now and then breaks a
// machine.
#pragma once

#include <string>
#include <vector>

#include "core/GainsSO.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Renderer;
class SceneObject;
}  // namespace eng

namespace game {

class Area;
class FacilityCollider;
class FacilityUpgrades_Screen;
class Line;
class Worker;
class WorkSpot;
class WorkSpotsValues;

class Facility : public eng::Component {
public:
    std::string facilityName;
    FacilityType facilityType = FacilityType::None;
    std::vector<WorkSpot*> workSpots;  // in unlock order
    Line* deliverLine = nullptr;
    Line* specialDeliveryLine = nullptr;
    Facility* deliverFacility = nullptr;
    WorkSpot* ghostSpot = nullptr;
    Area* parentArea = nullptr;  // set by the area
    bool autoRestart = false;
    int Worker_Amount = 0;
    int index = 0;  // position in the area's facility list, set by the area
    FacilityCollider* facilityCollider = nullptr;
    float baseWorkTime = 5;
    float baseMovementSpeed = 2.5f;
    float timeToBreakMachine = 60;
    int brokenSpotMaxAmount = 0;
    float breakCounter = 0;
    int floorLevel = 0;
    bool hasSetup = false;
    bool firstWorkspotCompleted = false;
    std::vector<eng::Renderer*> mesh;  // the current ghost preview
    eng::SceneObject* model1 = nullptr;
    eng::SceneObject* model2 = nullptr;
    // An unlock bought but not yet carried out (the houses' camera focus runs first).
    bool unlockPending = false;
    // The upgrade page showing this facility, registered by the page; it hears every spot bought.
    eng::Ref<FacilityUpgrades_Screen> facilityUpgradesScreen;

    // ---- queries ------------------------------------------------------------------------------------------
    virtual float BaseMovementSpeed() const { return baseMovementSpeed; }
    virtual bool Is_Fully_Unlocked() const { return Worker_Amount >= int(workSpots.size()); }
    float BaseWorkTime() const { return baseWorkTime; }
    virtual bool HasSpotReady(float value) const;
    virtual WorkSpot* ChooseSpot();
    virtual bool CanBreakWorkspot() const;
    int BrokenSpotCount() const;
    WorkSpot* FirstWorkspot() const { return workSpots.empty() ? nullptr : workSpots.front(); }
    bool HasAWorkspotFinishedWork();
    virtual int GetWorkerSpotPrice(const WorkSpotsValues* so, int spotIndex) const;
    // Price of the next spot to buy from the game's price table; 0 without one.
    int NextSpotPrice() const;
    int AreaPosition() const;

    // ---- operations ---------------------------------------------------------------------------------------
    void InitializeWorkSpots(int unlockedWorkers);
    virtual void AddNewWorker(int workers);
    void UnlockWorker();
    virtual void EndIndividualWork();
    virtual void EndAllWork();
    virtual void OnFirstInDeliveryLine(Worker& firstInLine, Line& line) {}
    virtual void AdvanceDeliveryLine();
    void AssignDeliveryLine(Worker& deliverer);
    void AssignSpecialDeliveryLine(Worker& deliverer);
    virtual void ActiveModel(bool withEffect);
    void SetFloorLevel(int floorIndex) { floorLevel = floorIndex; }
    void RebuildGhost();
    // One break attempt: a spot drawn among the unlocked ones is asked to break.
    void TryBreakMachine();

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override { PhysicsStep(); }

    template <class V>
    void fields(V& v) {
        v("facilityName", facilityName);
        v("facilityType", facilityType);
        v("workSpots", workSpots);
        v("deliverLine", deliverLine);
        v("specialDeliveryLine", specialDeliveryLine);
        v("deliverFacility", deliverFacility);
        v("autoRestart", autoRestart);
        v("facilityCollider", facilityCollider);
        v("baseWorkTime", baseWorkTime, eng::AtLeast{0.001});
        v("baseMovementSpeed", baseMovementSpeed, eng::AtLeast{0.001});
        v("timeToBreakMachine", timeToBreakMachine, eng::AtLeast{0.001});
        v("brokenSpotMaxAmount", brokenSpotMaxAmount, eng::AtLeast{0});
        v("model1", model1);
        v("model2", model2);
    }

protected:
    virtual void PhysicsStep();
    void GhostTint();
    void OwnLines();
};

}  // namespace game
