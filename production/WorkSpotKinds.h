// The kinds of work spot: houses that release clients, the reception desk, the processing rooms, the final
// station, the one-cycle spots of builders and carriers, elevator seats, storage, and the underground money
// spots. The class-wide totals of the money and negotiation spots are reset when a scene's production layer
// is created (ProductionManager), before any spot's Init adds to them.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticState.h"
#include "production/WorkSpot.h"

namespace game {

class FinalFacility;
class MoneyFacility;
class StorageFacility;

// A house: one client per cycle, on the spawn facility's timer.
class ResourceSpawner : public WorkSpot {
public:
    eng::SceneObject* houseObject = nullptr;
    float MoveSpeed() const override;
    bool AutoRestartCondition() const override { return false; }
    void FinishWork() override;
    void EndDelivery() override;
    void OnFirstWorkCompleted() override;
    void onEnable() override;

    template <class V>
    void fields(V& v) {
        WorkSpot::fields(v);
        v("houseObject", houseObject);
    }
};

// Waits on the next station's special line.
class VIPResourceSpawner : public ResourceSpawner {
protected:
    bool NextStationHasRoom() const override;
};

// The reception desk: takes no work time; puts the body on the first processing spot and sends the client to
// wait in the final line.
class ResourceDeliverySpot : public WorkSpot {
public:
    FinalFacility* finalFacility = nullptr;
    int currentAmount = 0;
    void Receive(int amount) override;
    void FinishWork() override;
    void ActiveModel(bool withEffect) override;
    void DoUpgrade(UpgradeType _type) override;
    void onStart() override { ActiveModel(false); }

    template <class V>
    void fields(V& v) {
        WorkSpot::fields(v);
        v("finalFacility", finalFacility);
    }

protected:
    void PollWaits() override;
    bool CanHandOn() const;
    void HandOn();
    bool handOnWaiting = false;
};

class OrgansSpot : public WorkSpot {};
class SaltSpot : public WorkSpot {};
class WrapSpot : public WorkSpot {};

// The final station: pays at once on receipt and releases the client waiting at the head of the final line.
class FinalSpot : public WorkSpot {
public:
    void Receive(ResourcePtr resource) override;
    void FinishWork() override;
};

// A spot whose worker does one timed job per cycle: the automatic restart starts the job and the cycle,
// which ends after one WorkTime.
class OneCycle_WorkSpot : public WorkSpot {
public:
    void AutoRestart() override;
};

// Before its worker sets off, it is given the next facility's chosen spot as its target.
class EndCycleSpot : public OneCycle_WorkSpot {
public:
    void OnDeliverSpotAvailable() override;
};

class BuilderSpot : public OneCycle_WorkSpot {};
// An elevator seat: taken from boarding until the cabin is emptied; it earns nothing.
class ElevatorSpot : public WorkSpot {
public:
    void FinishWork() override { EndCycle(); }
};

// A storage spot: upgraded, never bought; every fifth level of its facility's first spot adds a worker.
class StorageSpot : public WorkSpot {
public:
    StorageFacility* storageFacility = nullptr;
    float MoveSpeed() const override;
    void Setup() override;
    bool IsUpgradableUnlocked() const override { return true; }
    void DoUpgrade(UpgradeType _type) override;

    template <class V>
    void fields(V& v) {
        WorkSpot::fields(v);
        v("storageFacility", storageFacility);
    }
};

class MoneySpot : public StorageSpot {
public:
    MoneyFacility* moneyFacility = nullptr;
    static inline eng::Event<float> OnUpgrade;
    static inline float totalCapacity = 0;
    void SetupFacility(Facility* facility) override;
    void Init() override;
    void OnDeliverSpotAvailable() override;
    void DoUpgrade(UpgradeType _type) override;

    template <class V>
    void fields(V& v) {
        StorageSpot::fields(v);
        v("moneyFacility", moneyFacility);
    }

private:
    bool counted = false;  // this spot's share is in totalCapacity
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        OnUpgrade.clear();
        totalCapacity = 0;
    });
};

// Turns a special client's delivery into dirty money.
class NegotiationSpot : public WorkSpot {
public:
    int currentAmount = 0;
    static inline eng::Event<float> OnUpgrade;
    static inline float totalMafiaPopulation = 0;
    void SetupFacility(Facility* facility) override;
    void Init() override;
    void Receive(int amount) override;
    void FinishWork() override;
    float DirtyMoneyRateValue() const;
    void DoUpgrade(UpgradeType _type) override;

private:
    bool counted = false;  // this spot's five are in totalMafiaPopulation
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        OnUpgrade.clear();
        totalMafiaPopulation = 0;
    });
};

// Turns dirty money into clean money at its quality rate.
class MoneyLaundrySpot : public WorkSpot {
public:
    MoneyFacility* moneyFacility = nullptr;
    int currentAmount = 0;
    void Receive(int amount) override;
    void FinishWork() override;

    template <class V>
    void fields(V& v) {
        WorkSpot::fields(v);
        v("moneyFacility", moneyFacility);
    }
};

}  // namespace game
