// Line: a queue in front of a facility. Point 0 is the back, the last point the front; the worker at queue
// position q stops at point |n - 1 - q|. Places are reserved before a worker arrives (workerAmount counts
// both), so a line is full when its reservations and queued workers reach its point count. The kinds change
// what happens at the front: a delivery line hands the head's delivery to its facility, a special line
// forwards special clients to the elevator, an elevator line seats them.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "production/Waypoints.h"

namespace game {

class Facility;
class ResourceDeliveryFacility;
class ElevatorFacility;

class Line : public Waypoints {
public:
    std::vector<Worker*> workersInLine;  // head first
    Facility* facility = nullptr;        // set by the facility when it is created
    bool canMove = false;
    bool firstOnLine = false;
    bool isWaitingForDelivery = false;
    float waitTimer = 0;
    int workerAmount = 0;

    static constexpr float kQueueUpdateSeconds = 0.5f;

    void AddWorker(Worker& worker, bool jumpToLastInLine = false);
    Worker* GetWorker();
    void AdvanceLine();
    void AssignSpotToFirstInLine();
    void ReorganizeLine();
    void ReservePlace() { ++workerAmount; }
    bool IsFull() const { return workerAmount >= Count(); }
    bool IsEmpty() const { return workerAmount == 0; }
    int GetWorkerIndex(const Worker* worker) const;
    void AssignFacility(Facility* parentFacility) { facility = parentFacility; }
    Worker* Head() const { return workersInLine.empty() ? nullptr : workersInLine.front(); }
    int PlaceOf(int queuePosition) const;

    bool OnArrivedAtPoint(int index, Worker& worker) override;
    virtual void OnFirstInLine();
    virtual void QueueUpdate();
    // Every 0.5 s of movement the head is offered to the facility and the others close up; the timer starts
    // again whenever the line cannot move.
    void AdvanceQueue();

    void onCreate() override { workersInLine.reserve(size_t(Count())); }
    void onFixedUpdate() override { QueueUpdate(); }
};

// The head waits at the front until its facility can take its delivery, then the facility handles it.
class DeliveryLine : public Line {
public:
    void OnFirstInLine() override;
    void onUpdate() override;

protected:
    bool waitRunning = false;  // a hand-over wait polls once per frame
    int waitFrames = 0;
};

class SpecialDeliveryLine : public DeliveryLine {
public:
    ResourceDeliveryFacility* resourceDeliveryFacility = nullptr;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        Waypoints::fields(v);
        v("resourceDeliveryFacility", resourceDeliveryFacility);
    }
};

class ElevatorManager;

// The elevator cabin decides who may board: only while the elevator stands at the head's floor.
class ElevatorLine : public Line {
public:
    ElevatorManager* elevatorManager = nullptr;
    void QueueUpdate() override;
    void OnFirstInLine() override;
    void SyncFirstMafiaGuy();
    void SetElevatorManager(ElevatorManager* manager) { elevatorManager = manager; }
    void onDestroy() override { syncSubscription.reset(); }

private:
    eng::Subscription syncSubscription;
};

// The inside of an elevator cabin: a worker who reaches it is seated.
class ElevatorPoint : public Waypoints {
public:
    ElevatorFacility* elevatorFacility = nullptr;
    bool OnArrivedAtPoint(int index, Worker& worker) override;

    template <class V>
    void fields(V& v) {
        Waypoints::fields(v);
        v("elevatorFacility", elevatorFacility);
    }
};

}  // namespace game
