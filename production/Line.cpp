/*
 * Runs the queues in front of facilities, from joining at the back to being sent off from the
 * front. AddWorker gives a worker its stopping point, OnArrivedAtPoint idles it there or reports
 * it at the front, and OnFirstInLine decides what the head does next. Heads leave through
 * GetWorker, which also moves everyone else up. The derived lines replace the decision at the
 * front, sharing the flags firstOnLine, isWaitingForDelivery and canMove.
 */
#include "production/Line.h"

#include <algorithm>
#include <cstdlib>

#include "core/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/FacilityKinds.h"
#include "production/Worker.h"
#include "production/WorkSpot.h"

namespace game {

// With 5 points, position 0 stops at point 4 and position 4 at point 0. Positions beyond the point
// count are mirrored back into the line: position 6 gets point 2.
int Line::PlaceOf(int queuePosition) const {
    return std::abs(Count() - 1 - queuePosition);
}

// A worker that is not queued also gets 0, the same answer as the head.
int Line::GetWorkerIndex(const Worker* worker) const {
    for (size_t q = 0; q < workersInLine.size(); ++q)
        if (workersInLine[q] == worker) return int(q);
    return 0;
}

void Line::AddWorker(Worker& worker, bool jumpToLastInLine) {
    workersInLine.push_back(&worker);
    // The worker is already in the list, so this equals PlaceOf(size - 1): the third worker on 5
    // points gets |5 - 3| = 2. workerAmount is not raised here; the place is counted by
    // ReservePlace.
    const int place = std::abs(Count() - int(workersInLine.size()));
    worker.waypoints = this;
    worker.ChangeState(WorkerState::WalkingLine, true);
    // A worker already walking the line keeps its state: it still enters at the back point.
    worker.OverrideCurrentWaypointIndex(jumpToLastInLine ? place : 0);
    worker.AssignLineIndex(place);
}

Worker* Line::GetWorker() {
    if (workersInLine.empty()) return nullptr;
    Worker* head = workersInLine.front();
    workersInLine.erase(workersInLine.begin());
    --workerAmount;
    // Both flags describe the head that just left, so they are cleared before the next one moves
    // up; a delivery wait still polling ends on the second.
    firstOnLine = false;
    isWaitingForDelivery = false;
    ReorganizeLine();
    return head;
}

void Line::ReorganizeLine() {
    for (size_t q = 0; q < workersInLine.size(); ++q) {
        Worker* w = workersInLine[q];
        w->AssignLineIndex(PlaceOf(int(q)));
        w->ChangeState(WorkerState::WalkingLine, false);
    }
}

void Line::AdvanceLine() {
    if (Worker* head = GetWorker()) head->ChangeState(WorkerState::ReturnToWorkSpot, true);
}

// GetWorker has already closed up the line when the spot is chosen. The spot is handed over before
// the state change, so DeliverToSpot starts with it set.
void Line::AssignSpotToFirstInLine() {
    Worker* head = GetWorker();
    if (!head) return;
    head->SpotToDeliver(facility ? facility->ChooseSpot() : nullptr);
    head->ChangeState(WorkerState::DeliverToSpot, true);
}

bool Line::OnArrivedAtPoint(int index, Worker& worker) {
    Waypoints::OnArrivedAtPoint(index, worker);
    // The front is tested before the worker's own place, so reaching the last point always runs
    // OnFirstInLine, even when LineIndex is that very point.
    if (index == Count() - 1) {
        OnFirstInLine();
        return false;
    }
    if (index != worker.LineIndex) return true;
    worker.ChangeState(WorkerState::IdleLine, false);
    return false;
}

void Line::OnFirstInLine() {
    Worker* head = Head();
    if (!head) return;
    if (facility && facility->HasSpotReady(0)) {
        AssignSpotToFirstInLine();
        return;
    }
    firstOnLine = true;
    head->ChangeState(WorkerState::IdleLine, false);
}

void Line::QueueUpdate() {
    // The line moves when a spot is free for the head, or while a queue has no head recorded as
    // waiting at the front.
    canMove = (facility && facility->HasSpotReady(0)) || (!firstOnLine && !workersInLine.empty());
    AdvanceQueue();
}

void Line::AdvanceQueue() {
    if (!canMove) {
        waitTimer = 0;
        return;
    }
    waitTimer += eng::Engine::current().time().deltaTime();
    if (waitTimer < kQueueUpdateSeconds) return;
    for (size_t q = 0; q < workersInLine.size(); ++q) {
        if (q == 0 && firstOnLine) {
            // This may take the head out and shift the others down one index in mid-loop. The loop
            // rereads the size on each pass, and ReorganizeLine has by then set the rest walking.
            OnFirstInLine();
            continue;
        }
        Worker* w = workersInLine[q];
        if (w->currentState == WorkerState::IdleLine && w->LineIndex != PlaceOf(int(q)))
            w->ChangeState(WorkerState::WalkingLine, false);
    }
    waitTimer = 0;
}

// ---- delivery line ----------------------------------------------------------------------------------------

void DeliveryLine::OnFirstInLine() {
    // A repeated arrival must not restart the wait. The flag stays set after the hand-over until
    // GetWorker clears it.
    if (isWaitingForDelivery) return;
    Worker* head = Head();
    if (!head) return;
    isWaitingForDelivery = true;
    head->ChangeState(WorkerState::IdleLine, false);
    waitRunning = true;
    waitFrames = 0;
}

void DeliveryLine::onUpdate() {
    if (!waitRunning) return;
    Worker* head = Head();
    if (!head || !isWaitingForDelivery) {
        waitRunning = false;
        return;
    }
    // The first look comes one frame after the head arrived.
    if (++waitFrames < 2) return;
    if (facility && facility->HasSpotReady(float(head->deliverAmount))) {
        // Stopped before the call, so one wait hands its head over once.
        waitRunning = false;
        facility->OnFirstInDeliveryLine(*head, *this);
    }
}

void SpecialDeliveryLine::onUpdate() {
    if (!waitRunning) return;
    if (!Head() || !isWaitingForDelivery) {
        waitRunning = false;
        return;
    }
    const ElevatorFacility* elevator = resourceDeliveryFacility ? resourceDeliveryFacility->elevatorFacility : nullptr;
    const Line* elevatorLine = elevator ? elevator->deliverLine : nullptr;
    // Fullness counts reserved places too. While there is no room, or no elevator line, the wait
    // stays on and asks again next frame.
    if (!elevatorLine || elevatorLine->IsFull()) return;
    waitRunning = false;
    if (Worker* taken = GetWorker()) taken->ChangeState(WorkerState::WalkingToFacility, true);
}

// ---- elevator ---------------------------------------------------------------------------------------------

void ElevatorLine::QueueUpdate() {
    const Worker* head = Head();
    // Readiness is asked for the head's own floor. With nobody queued canMove keeps its last
    // value, which has no one to move.
    if (head) canMove = (facility && facility->HasSpotReady(float(head->currentFloor))) || !firstOnLine;
    AdvanceQueue();
}

void ElevatorLine::OnFirstInLine() {
    Worker* head = Head();
    if (!head) return;
    const DataManager* data = DataManager::Instance();
    const bool removedDone = data && data->HasCompletedTutorial(TutorialStepName::Removed);
    const AreaManager* manager = facility && facility->parentArea ? facility->parentArea->parentManager : nullptr;
    // Outside the first area, or once the Removed step is done, the head boards or waits as usual.
    if (removedDone || (manager && manager->ind != 0)) {
        if (facility && facility->HasSpotReady(float(head->currentFloor))) {
            AssignSpotToFirstInLine();
        } else {
            firstOnLine = true;
            head->ChangeState(WorkerState::IdleLine, false);
        }
        return;
    }
    // The tutorial's first special client waits at the front until the tutorial lets it on.
    firstOnLine = true;
    // OnFirstInLine can run again for the same waiting head, so the subscription is made only
    // once.
    if (!syncSubscription.active())
        syncSubscription = ProductionHooks::SyncMafiaCustomer.subscribe([this] { SyncFirstMafiaGuy(); });
    ProductionHooks::AddStep(TutorialStepName::Removed);
    head->ChangeState(WorkerState::IdleLine, true);
}

// Only sets the head walking; seating it remains the task of OnFirstInLine.
void ElevatorLine::SyncFirstMafiaGuy() {
    if (Worker* head = Head()) head->ChangeState(WorkerState::WalkingLine, false);
}

bool ElevatorPoint::OnArrivedAtPoint(int, Worker& worker) {
    if (elevatorFacility) elevatorFacility->WorkerGotInside(worker);
    worker.ChangeState(WorkerState::Idle, true);
    // Turns the passenger round to face the way it came in, while it slides to the cabin point in
    // 0.2 s.
    worker.transform().setForward(-worker.transform().forward());
    eng::tw::move(worker.transform(), transform().position(), 0.2f);
    return false;
}

}  // namespace game
