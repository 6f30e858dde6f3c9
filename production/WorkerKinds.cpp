/*
 * Gives each kind of worker its own reaction to the walking, delivery, idle and return steps of
 * Worker, mostly by choosing the waypoints and the index to start from. The special client is the
 * most involved: pathIndex counts its legs, moves on each time a walk to a facility starts, and
 * selects the path, the line and the next state. On these legs a place in line is reserved as the
 * walk starts and the line is joined when it ends.
 */
#include "production/WorkerKinds.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "production/AreaManager.h"
#include "production/CharacterVisuals.h"
#include "production/ProductionManager.h"
#include "production/FacilityKinds.h"
#include "production/Line.h"
#include "production/WorkSpot.h"
#include "production/WorkSpotKinds.h"

namespace game {

// ---- SpawnWorker ------------------------------------------------------------------------------------------

void SpawnWorker::OnDeliveryPoint() {
    Worker::OnDeliveryPoint();
    delivered = true;
}

// Swaps the two visuals for the way home before the base starts the return; either may be null.
// Clearing delivered last leaves it false whatever the base did.
void SpawnWorker::OnStartReturnToWorkspot(bool resetIndex) {
    if (deliverObject) deliverObject->setActive(false);
    if (retrieveObject) retrieveObject->setActive(true);
    Worker::OnStartReturnToWorkspot(resetIndex);
    delivered = false;
}

void SpawnWorker::SetupCharacterVisual() {
    ProductionManager* production = ProductionManager::Instance();
    if (Character* character = object().getComponentInChildren<Character>(); character && production)
        production->ChangeClientAppearance(*character);
}

void SpecialSpawnWorker::SetupCharacterVisual() {
    ProductionManager* production = ProductionManager::Instance();
    if (Character* character = object().getComponentInChildren<Character>(); character && production)
        production->ChangeMafiaAppearance(*character);
}

// Undoes the swap made for the way home, so a client disabled halfway back has its way-in look
// when it is enabled again.
void SpawnWorker::onDisable() {
    if (deliverObject) deliverObject->setActive(true);
    if (retrieveObject) retrieveObject->setActive(false);
    delivered = false;
}

// ---- SpecialSpawnWorker -----------------------------------------------------------------------------------

int SpecialSpawnWorker::RouteLength() const {
    return spawnFacility ? int(spawnFacility->deliverFacilities.size()) : 0;
}

void SpecialSpawnWorker::OnStartWalkingToFacility(bool resetIndex) {
    // Advancing first makes every call a new leg: from the initial -1 the first call gives 0. A
    // second call for the same walk would skip a facility.
    ++pathIndex;
    const int p = pathIndex;
    Facility* leg = spawnFacility && p < RouteLength() ? spawnFacility->deliverFacilities[size_t(p)] : nullptr;
    if (p == 0) {
        if (workSpot) waypoints = workSpot->workerPath;
        if (leg) {
            // The special line is preferred on the first leg, with deliverLine as the fallback
            // when there is none.
            if (Line* special = leg->specialDeliveryLine ? leg->specialDeliveryLine : leg->deliverLine)
                special->ReservePlace();
        }
    } else if ((p == 1 || p == 3) && leg && leg->FirstWorkspot()) {
        waypoints = leg->FirstWorkspot()->workerPath;
        if (leg->deliverLine) leg->deliverLine->ReservePlace();
    } else if (p == 2 && leg && leg->FirstWorkspot()) {
        waypoints = leg->FirstWorkspot()->workerPath;
        // Its place is taken back when the table's line hands it on, as on every other leg.
        if (leg->deliverLine) leg->deliverLine->ReservePlace();
    } else {
        return;
    }
    if (resetIndex) OverrideCurrentWaypointIndex(0);
}

void SpecialSpawnWorker::OnFinishWalkingToFacility() {
    const int p = pathIndex;
    if (p > RouteLength()) {
        ChangeState(WorkerState::ReturnToWorkSpot, true);
        return;
    }
    Facility* leg = spawnFacility && p >= 0 && p < RouteLength() ? spawnFacility->deliverFacilities[size_t(p)]
                                                                  : nullptr;
    if (!leg) return;
    if (p == 0)
        leg->AssignSpecialDeliveryLine(*this);
    else
        leg->AssignDeliveryLine(*this);
}

// The SpawnWorker version is not called, so delivered stays as it is. On leg 2 the client stays in
// the idle state, and onUpdate sends it on.
void SpecialSpawnWorker::OnDeliveryPoint() {
    if (spotToDeliver) {
        carriedResource = nullptr;
        spotToDeliver->Receive(dirtyMoneyDeliver);
    }
    if (pathIndex == 2) {
        ChangeState(WorkerState::IdleLine, true);
        negotiating = true;
    }
}

void SpecialSpawnWorker::onUpdate() {
    Worker::onUpdate();
    // The wait ends when the spot stops working, or at once if there is no spot. The flag is
    // cleared before the state change so that one negotiation starts only one new leg.
    if (negotiating && (!spotToDeliver || !spotToDeliver->isWorking())) {
        negotiating = false;
        ChangeState(WorkerState::WalkingToFacility, true);
    }
}

void SpecialSpawnWorker::GoToNextStep() {
    if (pathIndex == 3) {
        // The way home starts no new facility walk, so the index is raised by hand. With four
        // facilities, 4 equals RouteLength, the value OnStartIdle tests for.
        pathIndex = 4;
        ChangeState(WorkerState::ReturnToWorkSpot, true);
    } else {
        ChangeState(WorkerState::WalkingToFacility, true);
    }
}

void SpecialSpawnWorker::OnStartIdle(bool resetIndex) {
    if (pathIndex == RouteLength())
        Worker::OnStartIdle(false);
    else
        SetVelocity({});
}

void SpecialSpawnWorker::onDisable() {
    SpawnWorker::onDisable();
    // The next walk increments this before using it, so -1 leads to leg 0.
    pathIndex = -1;
    negotiating = false;
}

// ---- staff ------------------------------------------------------------------------------------------------

void DeliveryWorker::OnStartWalkingToFacility(bool resetIndex) {
    if (workSpot) waypoints = workSpot->workerPath;
    if (resetIndex) OverrideCurrentWaypointIndex(0);
}

void MummyWorker::OnStartIdleInLine(bool) {
    wait = true;
    SetVelocity({});
    transform().setPosition(currentWaypointPos);
}

void EndCycleWorker::Carry(ResourcePtr resource) {
    Worker::Carry(std::move(resource));
    delivered = false;
}

// Only the first delivery point after a pick-up counts; Carry clears the flag for the next load.
void EndCycleWorker::OnDeliveryPoint() {
    if (delivered) return;
    delivered = true;
    Worker::OnDeliveryPoint();
}

void MoneyWorker::Setup(WorkSpot& spot) {
    Worker::Setup(spot);
    moneySpot = spot.object().getComponent<MoneySpot>();
}

void MoneyWorker::SpotToDeliver(WorkSpot* spot) {
    Worker::SpotToDeliver(spot);
    // The load is fixed when the target is assigned, and OnDeliveryPoint hands over this stored
    // amount. Without a money facility the earlier amount stays.
    if (moneySpot && moneySpot->moneyFacility) carriedAmount = moneySpot->moneyFacility->MinimumAmount();
}

void MoneyWorker::OnDeliveryPoint() {
    if (spotToDeliver) spotToDeliver->Receive(carriedAmount);
}

void MoneyWorker::OnStartWalkingToFacility(bool resetIndex) {
    if (workSpot) waypoints = workSpot->workerPath;
    if (resetIndex) OverrideCurrentWaypointIndex(0);
}

void MoneyWorker::OnStartReturnToWorkspot(bool resetIndex) {
    if (moneySpot) waypoints = moneySpot->returnPath ? moneySpot->returnPath : moneySpot->workerPath;
    // The return starts at the far end of the path: five waypoints give index 4.
    if (resetIndex && waypoints) OverrideCurrentWaypointIndex(waypoints->Count() - 1);
}

void StorageWorker::OnStartWalkingToFacility(bool resetIndex) {
    if (workSpot) waypoints = workSpot->workerPath;
    if (resetIndex) OverrideCurrentWaypointIndex(0);
}

void StorageWorker::OnGetResourcePoint() {
    // The storage is looked up at the first pick-up and kept. While none is found, each pick-up
    // tries again; the resource is still made, but no stock is deducted.
    if (!storageFacility)
        if (Facility* home = HomeFacility()) storageFacility = home->object().getComponent<StorageFacility>();
    // The one place a resource is made: stock picked up becomes a body to carry.
    carriedResource = std::make_shared<Resource>();
    if (storageFacility) storageFacility->RemoveFromStorage(1);
}

// ---- builders ---------------------------------------------------------------------------------------------

void Worker_Builder::OnDeliveryPoint() {
    if (areaBuilder && areaBuilder->deliverBlocksArea) areaBuilder->deliverBlocksArea->DeliverBlocks();
}

void Worker_Builder::OnStartReturnToWorkspot(bool resetIndex) {
    if (workSpot) waypoints = workSpot->workerPath;
    // Five waypoints give index 3; a single waypoint would give -1, so the index is held at 0.
    if (resetIndex && waypoints) OverrideCurrentWaypointIndex(std::max(0, waypoints->Count() - 2));
}

}  // namespace game
