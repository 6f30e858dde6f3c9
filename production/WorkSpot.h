// WorkSpot: one workplace of a facility with at most one worker. A deliverer hands over (Receive), a timed
// cycle runs on game time (frozen while broken), the spot pays when the cycle ends, then waits, polling once a
// frame, until the next station can take the product before sending its worker off. It is an upgradable: its
// facility's table sets its speed and quality, and a locked spot is bought through the same entry.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "production/ResourceHolder.h"

namespace eng {
class Collider;
class SceneObject;
class Transform;
}  // namespace eng

namespace game {

class Area;
class AreaManager;
class Facility;
class Waypoints;
class Worker;

class WorkSpot : public ResourceHolder {
public:
    Facility* parentFacility = nullptr;
    Worker* worker = nullptr;
    Waypoints* deliveryPath = nullptr;  // from the head of the facility's line to this spot
    Waypoints* workerPath = nullptr;    // this spot's worker to the next station
    Waypoints* returnPath = nullptr;    // back home; workerPath walked backwards when none
    eng::Transform* characterSocket = nullptr;
    eng::SceneObject* brokenFx = nullptr;       // shown while broken
    eng::SceneObject* objectToGhost = nullptr;  // the purchase preview while this is the next spot to buy
    eng::Collider* machineCollider = nullptr;   // the repair target, enabled only while broken
    bool is_Unlocked = false;
    float workProgress = 0;
    bool Work_Finished = false;
    bool Is_Available = false;  // set when the spot is created: a locked spot that never woke is not ready
    bool Is_Broken = false;
    bool isDuringWorkProcess = false;
    eng::Quat workerDefaultRot;
    float timeCount = 0;
    int index = 0;
    int intervalToActivateModels = 5;

    // ---- queries ------------------------------------------------------------------------------------------
    bool IsReady() const;
    WorkSpot& Choose() {
        Is_Available = false;
        return *this;
    }
    bool isWorking() const { return isDuringWorkProcess && !Work_Finished; }
    Area* ParentArea() const;
    AreaManager* ParentManager() const;
    virtual float MoveSpeed() const;
    virtual float WorkTime() const;
    float QualityValue() const { return GetUpgradeValue(UpgradeType::Quality); }
    bool WaitingForAvailability() const { return waiting; }

    // ---- operations ---------------------------------------------------------------------------------------
    virtual void Init() {}
    virtual void UpdateAnimationMultiplier() {}
    virtual void Receive(ResourcePtr resource);
    virtual void Receive(int amount);
    virtual void SetupFacility(Facility* facility) { parentFacility = facility; }
    virtual void EndDelivery();
    virtual void OnFirstWorkCompleted() {}
    virtual void WaitForAvailability();
    virtual void OnDeliverSpotAvailable();
    virtual void AutoRestart();
    virtual bool AutoRestartCondition() const;
    virtual void Break();
    virtual void Fix();
    virtual void ActiveModel(bool withEffect) {}
    void FinishWork() override;
    void ResetWorker();
    void UpdateCollider();
    // Whether the break roll r (0..100) breaks a spot whose quality completion ratio is c.
    static bool BreakRollBreaks(float r, float completionRatio) { return r >= 90 && r > completionRatio; }

    // ---- upgradable ---------------------------------------------------------------------------------------
    void Setup() override { ActiveModel(false); }
    bool IsUpgradableUnlocked() const override { return is_Unlocked; }
    int UpgradablePrice() const override;
    void DoUpgrade(UpgradeType _type) override;

    void onCreate() override;
    void onFixedUpdate() override { PhysicsStep(); }
    void onUpdate() override { PollWaits(); }
    void onPointerUp() override;

    template <class V>
    void fields(V& v) {
        Upgradable::fields(v);
        v("worker", worker);
        v("deliveryPath", deliveryPath);
        v("workerPath", workerPath);
        v("returnPath", returnPath);
        v("characterSocket", characterSocket);
        v("brokenFx", brokenFx);
        v("objectToGhost", objectToGhost);
        v("machineCollider", machineCollider);
        v("intervalToActivateModels", intervalToActivateModels, eng::AtLeast{1});
    }

protected:
    virtual void PhysicsStep();
    virtual void PollWaits();
    // The base finishing rule's cycle bookkeeping: flags, progress, no longer available.
    void EndCycle();
    virtual bool NextStationHasRoom() const;
    void PayOut(float bonusAdder);
    bool waiting = false;  // WaitForAvailability is polling
    eng::Subscription floorChanged;
};

}  // namespace game
