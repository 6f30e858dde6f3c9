// The kinds of worker: clients of the houses (plain, special and VIP), the staff of the processing rooms, the
// end-cycle and money carriers, storage workers, one-cycle workers and builders. Each changes what happens at
// the points of its paths and where it goes next.
#pragma once

#include "production/Worker.h"

namespace eng {
class SceneObject;
}

namespace game {

class AreaBuilder;
class MoneySpot;
class SpecialResourceSpawnFacility;
class StorageFacility;

// A client: walks to the desk, waits in the final line while its body is processed, and walks home.
class SpawnWorker : public Worker {
public:
    eng::SceneObject* deliverObject = nullptr;   // shown on the way in
    eng::SceneObject* retrieveObject = nullptr;  // shown on the way home
    bool delivered = false;
    void OnDeliveryPoint() override;
    void SetupCharacterVisual() override;
    void onDisable() override;

    template <class V>
    void fields(V& v) {
        Worker::fields(v);
        v("deliverObject", deliverObject);
        v("retrieveObject", retrieveObject);
    }

protected:
    void OnStartReturnToWorkspot(bool resetIndex) override;
};

// A special client: four legs through desk, surface elevator, negotiation table and underground elevator.
class SpecialSpawnWorker : public SpawnWorker {
public:
    SpecialResourceSpawnFacility* spawnFacility = nullptr;
    int dirtyMoneyDeliver = 0;
    int pathIndex = -1;
    void OnFinishWalkingToFacility() override;
    void OnDeliveryPoint() override;
    void GoToNextStep() override;
    void SetupCharacterVisual() override;
    void onUpdate() override;
    void onDisable() override;

    template <class V>
    void fields(V& v) {
        SpawnWorker::fields(v);
        v("spawnFacility", spawnFacility);
        v("dirtyMoneyDeliver", dirtyMoneyDeliver);
    }

protected:
    void OnStartWalkingToFacility(bool resetIndex) override;
    void OnStartIdle(bool resetIndex) override;
    int RouteLength() const;
    bool negotiating = false;
};

class VIPSpawnWorker : public SpecialSpawnWorker {};

// Staff walking straight to their target without queueing.
class DeliveryWorker : public Worker {
protected:
    void OnStartWalkingToFacility(bool resetIndex) override;
};

class OrgansWorker : public Worker {};
class SaltWorker : public Worker {};
class MummyWorker : public Worker {
protected:
    void OnStartIdleInLine(bool resetIndex) override;
};

// Delivers once a trip along its own path, then turns home.
class EndCycleWorker : public Worker {
public:
    bool delivered = false;
    void Carry(ResourcePtr resource) override;
    void OnDeliveryPoint() override;
    void OnFinishWalkingToFacility() override { ChangeState(WorkerState::ReturnToWorkSpot, true); }
};

// Carries dirty money from the money store to the laundry.
class MoneyWorker : public Worker {
public:
    MoneySpot* moneySpot = nullptr;
    int carriedAmount = 0;
    void Setup(WorkSpot& spot) override;
    void SpotToDeliver(WorkSpot* spot) override;
    void OnGetResourcePoint() override {}
    void OnDeliveryPoint() override;
    void OnFinishWalkingToFacility() override { ChangeState(WorkerState::DeliverToSpot, true); }

protected:
    void OnStartWalkingToFacility(bool resetIndex) override;
    void OnStartReturnToWorkspot(bool resetIndex) override;
};

// Takes one unit from its storage at the pick-up point.
class StorageWorker : public Worker {
public:
    StorageFacility* storageFacility = nullptr;
    void OnGetResourcePoint() override;

protected:
    void OnStartWalkingToFacility(bool resetIndex) override;
};

class OneCycle_Worker : public Worker {};

// A builder: at the delivery point the area being built gets its blocks; it walks home from the
// second-to-last point of its own path.
class Worker_Builder : public OneCycle_Worker {
public:
    AreaBuilder* areaBuilder = nullptr;
    void OnDeliveryPoint() override;
    // A builder's path has no line at its end: it turns home there.
    void OnFinishWalkingToFacility() override { ChangeState(WorkerState::ReturnToWorkSpot, true); }

    template <class V>
    void fields(V& v) {
        Worker::fields(v);
        v("areaBuilder", areaBuilder, eng::NotEmpty{});
    }

protected:
    void OnStartReturnToWorkspot(bool resetIndex) override;
};

}  // namespace game
