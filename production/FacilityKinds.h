// The kinds of facility: the houses that spawn clients on a timer, the special houses, the reception desk,
// the final station with its retrieve line, storage and the money store, the builders' yard and the elevator
// cabin.
#pragma once

#include <vector>

#include "core/ConsumableType.h"
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "production/Facility.h"
#include "production/ProductionProps.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class DeliveryLine;
class ElevatorFacility;
class ElevatorLine;
class ElevatorManager;
class Upgradable;

class ResourceSpawnFacility : public Facility {
public:
    float secondsToNext = 6;
    Facility* washingFacility = nullptr;
    float counter = 0;
    int workerCount = 0;
    Upgradable* upgradable = nullptr;

    float TimeForNextClient() const;
    float BaseMovementSpeed() const override;
    bool Is_Fully_Unlocked() const override { return true; }
    bool AllSpotsUnlocked() const { return Worker_Amount >= int(workSpots.size()); }
    // Camera to the next house, then one unlock 0.8 s later; refused while one is pending.
    void AddNewWorker(int workers) override;
    virtual void SpawnCounter();
    virtual bool CanSpawn() const;
    void onCreate() override;

    template <class V>
    void fields(V& v) {
        Facility::fields(v);
        v("secondsToNext", secondsToNext, eng::AtLeast{0.001});
        v("washingFacility", washingFacility);
        v("upgradable", upgradable);
    }

protected:
    void PhysicsStep() override;
    virtual Line* SpawnLine() const;
};

class SpecialResourceSpawnFacility : public ResourceSpawnFacility {
public:
    std::vector<WorkSpot*> vipSpots;
    std::vector<Facility*> deliverFacilities;  // desk, surface elevator, negotiation, underground elevator
    int valueToTriggerUndergroundTutorial = 300;
    void EndIndividualWork() override;
    bool CanSpawn() const override;
    void onCreate() override;

    template <class V>
    void fields(V& v) {
        ResourceSpawnFacility::fields(v);
        v("vipSpots", vipSpots);
        v("deliverFacilities", deliverFacilities);
        v("valueToTriggerUndergroundTutorial", valueToTriggerUndergroundTutorial);
    }

protected:
    Line* SpawnLine() const override;
};

class ResourceDeliveryFacility : public Facility {
public:
    eng::SceneObject* model3 = nullptr;
    ElevatorFacility* elevatorFacility = nullptr;
    bool Is_Fully_Unlocked() const override { return true; }
    bool HasSpotReady(float value) const override;
    void OnFirstInDeliveryLine(Worker& first, Line& line) override;
    void ActiveModel(bool withEffect) override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        Facility::fields(v);
        v("model3", model3);
        v("elevatorFacility", elevatorFacility);
    }

private:
    std::vector<Worker*> waitingForElevator;
};

class FinalFacility : public Facility {
public:
    DeliveryLine* retrieveLine = nullptr;
    void AdvanceDeliveryLine() override;
    void EndAllWork() override;
    void onCreate() override;

    template <class V>
    void fields(V& v) {
        Facility::fields(v);
        v("retrieveLine", retrieveLine);
    }
};

class StorageFacility : public Facility {
public:
    int Current_Amount = 0;
    int privateAmount = 0;
    std::vector<eng::SceneObject*> socketArray;
    FullStorageWarning* fullStorageWarning = nullptr;
    eng::Text* amountText = nullptr;

    int Max_Capacity() const;
    virtual void AddToStorage(float value);
    virtual void RemoveFromStorage(float value);
    virtual void StorageBehaviour();
    bool HasSpotReady(float value) const override;
    bool IsFull() const { return Current_Amount >= Max_Capacity(); }
    void OnFirstInDeliveryLine(Worker& first, Line& line) override;
    void RefreshVisuals();
    void onCreate() override;

    template <class V>
    void fields(V& v) {
        Facility::fields(v);
        v("Current_Amount", Current_Amount, eng::AtLeast{0});
        v("socketArray", socketArray);
        v("fullStorageWarning", fullStorageWarning);
        v("amountText", amountText);
    }

protected:
    void PhysicsStep() override;

private:
    int warningShown_ = -1;  // unknown until the first refresh
};

class MoneyFacility : public StorageFacility {
public:
    std::vector<MoneyLayers*> moneyLayers;  // each shows its share of the stock
    int MinimumAmount() const;
    int IndividualMaxCapacity() const;
    void AddToStorage(float value) override;
    void StorageBehaviour() override;
    void UpdateMoneyVisuals();
    // Dirty money that came while the store was full waits here and is counted in once there is room, so the
    // store keeps following the balance instead of leaving the excess unlaundered.
    void TakeOverflow();
    int Overflow() const { return overflow_; }
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        StorageFacility::fields(v);
        v("moneyLayers", moneyLayers);
    }

private:
    eng::Subscription incremented;
    eng::Subscription consumed;
    int overflow_ = 0;
};

class MinerFacility : public Facility {
public:
    float WorkTime() const { return baseWorkTime; }
    int GetWorkerSpotPrice(const WorkSpotsValues* so, int spotIndex) const override;
};

// One cabin per floor. Its seats are assignable only while the elevator stands at the asking worker's floor
// and is not departing; the elevator departs once every assigned seat is taken and nobody is on the way.
class ElevatorFacility : public Facility {
public:
    eng::Animator* elevatorAnim = nullptr;  // bool "IsOpen"
    eng::SceneObject* doors = nullptr;      // shown while the doors are closed
    ElevatorLine* elevatorLine = nullptr;
    std::vector<Worker*> workersInside;  // boarding order
    ElevatorManager* elevatorManager = nullptr;
    int totalAmount = 0;  // seats assigned since the last emptying

    void SetManager(ElevatorManager* manager);
    bool HasSpotReady(float value) const override;
    WorkSpot* ChooseSpot() override;
    void WorkerGotInside(Worker& worker);
    void Empty();
    bool ReadyToDepart() const;
    void OpenDoors();
    void CloseDoors();
    bool DoorsOpen() const { return doorsOpen; }
    void onCreate() override;

    template <class V>
    void fields(V& v) {
        Facility::fields(v);
        v("elevatorAnim", elevatorAnim);
        v("doors", doors);
    }

private:
    bool doorsOpen = false;
};

}  // namespace game
