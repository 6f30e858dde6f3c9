// Worker: a walking character bound to one work spot, its home. It walks paths and queue lines by setting its
// velocity every physics step; ChangeState is the only way its state changes, and each state has an entry
// operation that the kinds refine. Arrival compares squared distances with MoveSpeed * 0.05 + 0.1.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "production/ProductionTypes.h"
#include "production/ResourceHolder.h"

namespace eng {
class Rigidbody;
class SceneObject;
}  // namespace eng

namespace game {

class Waypoints;
class Point;
class WorkSpot;
class Facility;

class Worker : public ResourceHolder {
public:
    eng::Rigidbody* body = nullptr;      // moved by velocity when set; otherwise the transform moves itself
    Waypoints* waypoints = nullptr;      // the path or line being walked
    eng::SceneObject* trail = nullptr;   // shown while the area's tap boost is above 1
    float rotSpeed = 1.5f;
    WorkerState currentState = WorkerState::Idle;
    int deliverAmount = 1;
    int currentWaypointIndex = -1;
    int LineIndex = 0;
    Point* currentWaypoint = nullptr;
    eng::Vec3 currentWaypointPos;
    eng::Vec3 dir;
    float dist = 0;
    int currentFloor = 0;
    bool wait = true;
    bool hasSetup = false;
    bool isSpecial = false;
    WorkSpot* workSpot = nullptr;
    WorkSpot* spotToDeliver = nullptr;
    eng::Vec3 velocity;  // the last velocity set

    void ChangeState(WorkerState newState, bool resetIndex);
    virtual void Setup(WorkSpot& spot);
    // Dressed anew each time it is enabled: staff look, unless a kind says otherwise.
    virtual void SetupCharacterVisual();
    virtual void PhysicsStep();
    virtual void GoToNextStep() {}
    virtual void AnimationSpeedUpdate();
    virtual void SpotToDeliver(WorkSpot* spot) { spotToDeliver = spot; }
    void GetResourceFromWorkSpot(ResourcePtr resource);
    virtual void Carry(ResourcePtr resource);
    virtual void OnDeliveryPoint();
    virtual void OnGetResourcePoint();
    virtual void OnFinishWalkingToFacility();

    void OverrideCurrentWaypointIndex(int newIndex);
    void AssignLineIndex(int ind) { LineIndex = ind; }
    void Wait(bool shouldWait) { wait = shouldWait; }
    void TeleportToEndOfWaypoints(bool isReversed);
    void MakeSpecial() { isSpecial = true; }
    // The floor it stands on, and the render layer it and its children are drawn on.
    void SetFloor(int floorIndex, const std::string& renderMask);
    void ToggleTrail(bool isActive);
    WorkSpot* GetSpot() const { return workSpot; }
    WorkerState CurrentState() const { return currentState; }
    float rotMultiplier() const;
    void SetVelocity(eng::Vec3 v);
    // The home spot's facility, or none.
    Facility* HomeFacility() const;

    void onEnable() override { SetupCharacterVisual(); }
    void onUpdate() override;
    void onFixedUpdate() override { PhysicsStep(); }

    template <class V>
    void fields(V& v) {
        v("body", body);
        v("waypoints", waypoints);
        v("trail", trail);
        v("rotSpeed", rotSpeed);
        v("deliverAmount", deliverAmount);
        v("isSpecial", isSpecial);
    }

protected:
    // Entry operations: they run while currentState still holds the old state.
    virtual void OnStartIdle(bool resetIndex);
    virtual void OnStartWalkingToLine(bool resetIndex);
    virtual void OnStartIdleInLine(bool resetIndex);
    virtual void OnStartWalkingToFacility(bool resetIndex);
    virtual void OnStartReturnToWorkspot(bool resetIndex);
    void ReachPoint(bool forward);
    void FaceAlongLine();
    bool trailOn = false;
};

}  // namespace game
