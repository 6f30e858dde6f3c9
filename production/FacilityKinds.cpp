/*
 * Carries out what each kind of facility does with its clients, stock or passengers. The physics
 * step drives the timed kinds: houses advance a spawn counter, while stores turn stock into
 * finished work. The desk hands ordinary clients to a spot and queues special ones until the
 * elevator's line has room. The money store reuses the storage counts but follows the dirty money
 * balance through two subscriptions. The elevator cabin compares assigned seats with boarded
 * workers to tell when it may leave.
 */
#include "production/FacilityKinds.h"

#include <algorithm>
#include <cmath>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/NumberFormatter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/Elevator.h"
#include "production/Line.h"
#include "production/ProductionManager.h"
#include "production/UIOverlay.h"
#include "production/Worker.h"
#include "production/WorkSpot.h"
#include "production/WorkSpotsValues.h"
#include "production/WorkerKinds.h"
#include "progression/Upgradable.h"

namespace game {

// ---- houses -----------------------------------------------------------------------------------------------

void ResourceSpawnFacility::onCreate() {
    OwnLines();
    // The counter starts full, so the first client can come on the first step that finds a spot
    // ready and room in the line.
    counter = TimeForNextClient();
}

// An upgrade's Frequency value divides the wait. Without an upgradable each washing worker takes
// off 0.6 s: with secondsToNext 6 and 2 workers the wait is 6 / 1.2 - 1.2 = 3.8 s.
float ResourceSpawnFacility::TimeForNextClient() const {
    if (upgradable) return secondsToNext / upgradable->GetUpgradeValue(UpgradeType::Frequency);
    return secondsToNext / 1.2f - 0.6f * float(washingFacility ? washingFacility->Worker_Amount : 0);
}

// Mirrors the spawn timing: Speed multiplies the base, or each washing worker adds 0.6. A base of
// 2 with 1 worker gives 2 / 0.8 + 0.6 = 3.1.
float ResourceSpawnFacility::BaseMovementSpeed() const {
    if (upgradable) return baseMovementSpeed * upgradable->GetUpgradeValue(UpgradeType::Speed);
    return baseMovementSpeed / 0.8f + 0.6f * float(washingFacility ? washingFacility->Worker_Amount : 0);
}

Line* ResourceSpawnFacility::SpawnLine() const {
    return deliverFacility ? deliverFacility->deliverLine : nullptr;
}

bool ResourceSpawnFacility::CanSpawn() const {
    // The first client always passes; while StepIsRemoved holds, no second one follows.
    return !(workerCount > 0 && ProductionHooks::StepIsRemoved());
}

void ResourceSpawnFacility::SpawnCounter() {
    const Line* line = SpawnLine();
    // The counter stands still while restarting is off, no spot is ready or the line is full, and
    // keeps the time already counted.
    if (!autoRestart || !HasSpotReady(0) || (line && line->IsFull())) return;
    counter += eng::Engine::current().time().deltaTime();
    // When only CanSpawn refuses, the counter goes on growing, so a client can come as soon as the
    // refusal ends.
    if (counter >= TimeForNextClient() && CanSpawn()) {
        // Reset to zero instead of subtracting the period, so a long hold brings one client and
        // not a burst.
        counter = 0;
        ++workerCount;
        EndIndividualWork();
    }
}

void ResourceSpawnFacility::PhysicsStep() {
    Facility::PhysicsStep();
    SpawnCounter();
}

void ResourceSpawnFacility::AddNewWorker(int) {
    // A second purchase while the first unlock waits for the camera would pay again for the same house.
    if (AllSpotsUnlocked() || unlockPending) return;
    unlockPending = true;
    // Worker_Amount doubles as the index of the next locked spot. The AllSpotsUnlocked check above
    // keeps it in range: with 3 spots and 2 workers, index 2 is next.
    if (WorkSpot* next = workSpots[size_t(Worker_Amount)])
        UIOverlay::CenterCameraAndReturn(next->transform().position());
    invokeAfter(0.8f, [this] {
        unlockPending = false;
        UnlockWorker();
    });
}

// ---- special houses ---------------------------------------------------------------------------------------

void SpecialResourceSpawnFacility::onCreate() {
    OwnLines();
    // Unlike the plain house, which starts with a full counter, the first client here waits a
    // whole period.
    counter = 0;
    for (WorkSpot* spot : vipSpots)
        if (spot) spot->SetupFacility(this);
    for (std::vector<WorkSpot*>* list : {&workSpots, &vipSpots})
        for (WorkSpot* spot : *list)
            if (spot && spot->worker) {
                spot->worker->MakeSpecial();
                // A client whose house is not named rides the route of the house that holds it.
                if (auto* client = dynamic_cast<SpecialSpawnWorker*>(spot->worker); client && !client->spawnFacility)
                    client->spawnFacility = this;
            }
}

// Overriding this makes the fullness check in SpawnCounter look at the desk's special line instead
// of its ordinary one.
Line* SpecialResourceSpawnFacility::SpawnLine() const {
    return deliverFacility ? deliverFacility->specialDeliveryLine : nullptr;
}

void SpecialResourceSpawnFacility::EndIndividualWork() {
    const float draw = eng::Engine::current().random().range(0.0f, 100.0f);
    // About one draw in ten goes to the VIP spots. If none of them is ready the turn ends there,
    // without falling back to the ordinary spots.
    if (draw <= 10 && !vipSpots.empty()) {
        for (WorkSpot* spot : vipSpots)
            if (spot && spot->IsReady()) {
                spot->FinishWork();
                return;
            }
        return;
    }
    Facility::EndIndividualWork();
}

// With the default threshold of 300, a player who has earned 250 and not completed the Removed
// step gets no client. From 300 on one client comes, and the next only after that step is
// completed. Without a DataManager the step counts as not done and the earnings as 0, so a
// positive threshold blocks spawning.
bool SpecialResourceSpawnFacility::CanSpawn() const {
    const DataManager* data = DataManager::Instance();
    const bool removedDone = data && data->HasCompletedTutorial(TutorialStepName::Removed);
    const float earned = data ? data->Player_Data.totalMoneyEarned : 0;
    if (earned < float(valueToTriggerUndergroundTutorial) && !removedDone) return false;
    if (workerCount > 0 && (ProductionHooks::StepIsRemoved() || !removedDone)) return false;
    return true;
}

// ---- reception desk ---------------------------------------------------------------------------------------

bool ResourceDeliveryFacility::HasSpotReady(float value) const {
    // The desk reports no readiness of its own: it is ready when the facility it delivers to is.
    return deliverFacility && deliverFacility->HasSpotReady(value);
}

// An ordinary worker heading the deliver line gives its amount to a chosen spot; with no spot the
// call changes nothing. A special worker in either line, or anyone heading the special line, is
// taken out of the line and waits for the elevator.
void ResourceDeliveryFacility::OnFirstInDeliveryLine(Worker& first, Line& line) {
    if (&line == deliverLine && !first.isSpecial) {
        if (WorkSpot* spot = Facility::ChooseSpot()) spot->Receive(first.deliverAmount);
        return;
    }
    if (&line == specialDeliveryLine || first.isSpecial) {
        if (Worker* taken = line.GetWorker()) {
            eng::Log::info("Waiting for elevator");
            waitingForElevator.push_back(taken);
        }
    }
}

// Sends on at most one waiting worker per update, oldest first, and asks again about room in the
// elevator's line each time. Without an elevator line the queue simply waits.
void ResourceDeliveryFacility::onUpdate() {
    if (waitingForElevator.empty()) return;
    const Line* elevatorLine = elevatorFacility ? elevatorFacility->deliverLine : nullptr;
    if (!elevatorLine || elevatorLine->IsFull()) return;
    Worker* next = waitingForElevator.front();
    // Removed before the state change, so the queue no longer holds a worker already on its way.
    waitingForElevator.erase(waitingForElevator.begin());
    next->ChangeState(WorkerState::WalkingToFacility, true);
}

// The desk ends up on model1 whatever the argument says. Without a model1 nothing is touched, and
// the other models keep their state.
void ResourceDeliveryFacility::ActiveModel(bool) {
    if (!model1) return;
    model1->setActive(false);
    if (model2) model2->setActive(false);
    if (model3) model3->setActive(false);
    model1->setActive(true);
}

// ---- final station ----------------------------------------------------------------------------------------

void FinalFacility::onCreate() {
    OwnLines();
    if (retrieveLine) retrieveLine->AssignFacility(this);
}

void FinalFacility::AdvanceDeliveryLine() {
    if (retrieveLine) retrieveLine->AdvanceLine();
}

void FinalFacility::EndAllWork() {
    for (WorkSpot* spot : workSpots)
        if (spot && spot->isDuringWorkProcess) spot->FinishWork();
}

// ---- storage ----------------------------------------------------------------------------------------------

int StorageFacility::Max_Capacity() const {
    // Capacity is the first spot's upgrade value and holds for the whole store. With no spot it is
    // 0, which makes IsFull true.
    const WorkSpot* first = FirstWorkspot();
    return first ? int(first->GetUpgradeValue(UpgradeType::Capacity)) : 0;
}

void StorageFacility::onCreate() {
    OwnLines();
    // Current_Amount may come from the loaded fields, so sockets, text and warning are matched to
    // it once here.
    RefreshVisuals();
}

// Current_Amount is the stock on show, privateAmount the work StorageBehaviour still has to hand
// out. The sign of value is ignored and both stop at capacity: 8 held of 10 plus 5 gives 10.
void StorageFacility::AddToStorage(float value) {
    const float a = std::fabs(value);
    const float cap = float(Max_Capacity());
    Current_Amount = int(std::clamp(float(Current_Amount) + a, 0.0f, cap));
    privateAmount = int(std::clamp(float(privateAmount) + a, 0.0f, cap));
    RefreshVisuals();
}

// The two counts stop at 0 separately: with 4 in stock and 2 still to hand out, removing 3 leaves
// 1 and 0.
void StorageFacility::RemoveFromStorage(float value) {
    const float a = std::fabs(value);
    const float cap = float(Max_Capacity());
    Current_Amount = int(std::clamp(float(Current_Amount) - a, 0.0f, cap));
    privateAmount = int(std::clamp(float(privateAmount) - a, 0.0f, cap));
    RefreshVisuals();
}

void StorageFacility::RefreshVisuals() {
    // A stock of 3 shows sockets 0 to 2; stock beyond the number of sockets shows only in the
    // text.
    for (size_t i = 0; i < socketArray.size(); ++i)
        if (socketArray[i]) socketArray[i]->setActive(int(i) < Current_Amount);
    if (amountText)
        amountText->text = NumberFormatter::FormatValue(std::int64_t(Current_Amount)) + "/" +
                           NumberFormatter::FormatValue(std::int64_t(Max_Capacity()));
    // Only a change plays the warning's pop, not every refresh of the stock.
    const int full = Current_Amount >= Max_Capacity() ? 1 : 0;
    // The initial -1 matches neither 0 nor 1, so the first refresh always shows or hides the
    // warning.
    if (fullStorageWarning && full != warningShown_) {
        if (full)
            fullStorageWarning->Show();
        else
            fullStorageWarning->Hide();
    }
    warningShown_ = full;
}

// Zero asks whether a work spot is ready; any other value asks whether the whole load fits. At 8
// of 10, a load of 2 fits and 3 does not.
bool StorageFacility::HasSpotReady(float value) const {
    if (value == 0) return Facility::HasSpotReady(0);
    return float(Current_Amount) + value <= float(Max_Capacity());
}

void StorageFacility::OnFirstInDeliveryLine(Worker& first, Line&) {
    AddToStorage(float(first.deliverAmount));
}

// Hands out one unit per step. Only privateAmount falls here: the visible stock stays until
// RemoveFromStorage is called, and with no spot free the unit is kept for a later step.
void StorageFacility::StorageBehaviour() {
    if (privateAmount <= 0) return;
    if (WorkSpot* spot = ChooseSpot()) {
        spot->FinishWork();
        --privateAmount;
    }
}

void StorageFacility::PhysicsStep() {
    Facility::PhysicsStep();
    // A virtual call, so the money store runs its batch version on the same step.
    StorageBehaviour();
}

// ---- money store ------------------------------------------------------------------------------------------

int MoneyFacility::MinimumAmount() const {
    const WorkSpot* first = FirstWorkspot();
    return first ? int(first->GetUpgradeValue(UpgradeType::WorkerCapacity)) : 0;
}

// Splits the capacity evenly over the active layers, rounding down: 100 over 3 gives 33 each. With
// none active it returns 0 and avoids dividing by zero.
int MoneyFacility::IndividualMaxCapacity() const {
    int active = 0;
    for (const MoneyLayers* layer : moneyLayers)
        if (layer && layer->object().activeSelf()) ++active;
    return active == 0 ? 0 : Max_Capacity() / active;
}

void MoneyFacility::onCreate() {
    StorageFacility::onCreate();
    incremented = ConsumableManager::OnIncrement.subscribe([this](ConsumableType type, float amount) {
        if (type == ConsumableType::DirtyMoney) AddToStorage(amount);
    });
    // Spending only redraws the layers. The stock itself is lowered by StorageBehaviour when a
    // batch starts, so lowering it here as well would count a batch twice if starting it also
    // spends the money.
    consumed = ConsumableManager::OnConsume.subscribe([this](ConsumableType type, float) {
        if (type == ConsumableType::DirtyMoney) UpdateMoneyVisuals();
    });
}

void MoneyFacility::onDestroy() {
    // Both handlers capture this, so they must be dropped before the object goes.
    incremented.reset();
    consumed.reset();
}

void MoneyFacility::onStart() {
    Facility::onStart();
    // The balance replaces any loaded stock and is not clamped here, so the store can start above
    // its capacity.
    if (const ConsumableManager* money = ConsumableManager::Instance()) Current_Amount = int(money->dirtyMoney.value);
}

void MoneyFacility::AddToStorage(float value) {
    const int before = Current_Amount;
    StorageFacility::AddToStorage(value);
    // Whatever the clamp refused becomes overflow: 90 held of 100 plus 25 books 10 and leaves 15.
    // If the stock began above capacity, the cut is kept too: 150 plus 10 at capacity 100 gives 10
    // - (100 - 150) = 60.
    overflow_ += std::max(0, int(std::fabs(value)) - (Current_Amount - before));
    UpdateMoneyVisuals();
}

void MoneyFacility::TakeOverflow() {
    // Never more than the balance holds beyond what is counted: dirty money spent elsewhere is not carried.
    const ConsumableManager* money = ConsumableManager::Instance();
    const int unbooked = money ? int(money->dirtyMoney.value) - Current_Amount : 0;
    // With a balance of 130, a stock of 100 and an overflow of 40, only 30 is still backed by
    // money, so the overflow drops to 30. If capacity is now 120, 20 is taken and 10 stays.
    overflow_ = std::clamp(overflow_, 0, std::max(unbooked, 0));
    const int taken = std::min(overflow_, Max_Capacity() - Current_Amount);
    if (taken <= 0) return;
    overflow_ -= taken;
    // The base version is enough: the amount fits the free room, so nothing overflows again, and
    // the balance the layers show has not changed.
    StorageFacility::AddToStorage(float(taken));
}

void MoneyFacility::UpdateMoneyVisuals() {
    const ConsumableManager* money = ConsumableManager::Instance();
    float remaining = money ? money->dirtyMoney.value : 0;
    const int share = IndividualMaxCapacity();
    // Each layer receives what the one before it returned, so the order of the list is the order
    // of filling.
    for (MoneyLayers* layer : moneyLayers)
        if (layer) remaining = layer->UpdateMoneyVisual(remaining, share);
}

void MoneyFacility::StorageBehaviour() {
    // Overflow comes in first, since it may be what lifts the stock to a full batch.
    TakeOverflow();
    const int minimum = MinimumAmount();
    // Only whole batches start: with a minimum of 10, a stock of 25 falls to 15, then 5, and waits
    // there for more.
    if (Current_Amount < minimum || !hasSetup) return;
    if (WorkSpot* spot = ChooseSpot()) {
        spot->FinishWork();
        RemoveFromStorage(float(minimum));
    }
}

// ---- builders and elevator --------------------------------------------------------------------------------

int MinerFacility::GetWorkerSpotPrice(const WorkSpotsValues* so, int spotIndex) const {
    // The price is looked up by the area's ind and the spot index; a missing area, table or entry
    // gives 0.
    if (!parentArea || !parentArea->parentManager) return 0;
    const int* price = so ? so->BuilderPrice(parentArea->parentManager->ind, spotIndex) : nullptr;
    return price ? *price : 0;
}

void ElevatorFacility::onCreate() {
    OwnLines();
    workersInside.clear();
}

void ElevatorFacility::SetManager(ElevatorManager* manager) {
    elevatorManager = manager;
    // A deliver line of another type leaves elevatorLine null and is not told about the manager.
    elevatorLine = dynamic_cast<ElevatorLine*>(deliverLine);
    if (elevatorLine) elevatorLine->SetElevatorManager(manager);
}

bool ElevatorFacility::HasSpotReady(float value) const {
    // A cabin no elevator serves cannot take anyone anywhere.
    if (!elevatorManager || elevatorManager->isDeparting) return false;
    // Here value is a floor index: with the elevator at floor 1, a worker asking with 1 may get a
    // seat and one asking with 0 may not.
    return Facility::HasSpotReady(value) && int(value) == elevatorManager->currentElevatorFloor;
}

WorkSpot* ElevatorFacility::ChooseSpot() {
    WorkSpot* seat = Facility::ChooseSpot();
    // Every seat handed out counts as a passenger to wait for, so call this only for a worker that
    // will board; otherwise ReadyToDepart keeps waiting.
    if (seat) ++totalAmount;
    return seat;
}

void ElevatorFacility::WorkerGotInside(Worker& worker) {
    // A worker on its way back to its spot is not a passenger, and a repeated report must not
    // count twice, because departure needs the list size to equal totalAmount exactly.
    if (worker.currentState == WorkerState::ReturnToWorkSpot) return;
    if (std::find(workersInside.begin(), workersInside.end(), &worker) != workersInside.end()) return;
    workersInside.push_back(&worker);
}

// With 2 seats assigned and 1 worker inside, the cabin waits. An empty cabin never reports ready,
// and a missing deliver line counts as an empty one.
bool ElevatorFacility::ReadyToDepart() const {
    return !workersInside.empty() && int(workersInside.size()) == totalAmount && (!deliverLine || deliverLine->IsEmpty());
}

void ElevatorFacility::Empty() {
    // Cleared before the seats are released, so a seat assigned during the release would count
    // towards the next trip.
    workersInside = {};
    totalAmount = 0;
    for (WorkSpot* seat : workSpots)
        if (seat) {
            seat->FinishWork();
            seat->EndDelivery();
        }
}

void ElevatorFacility::OpenDoors() {
    // The flag is set even without an animator or a doors object, so DoorsOpen does not depend on
    // either.
    doorsOpen = true;
    if (elevatorAnim) elevatorAnim->setBool("IsOpen", true);
    if (doors) doors->setActive(false);
}

void ElevatorFacility::CloseDoors() {
    doorsOpen = false;
    if (elevatorAnim) elevatorAnim->setBool("IsOpen", false);
    if (doors) doors->setActive(true);
}

}  // namespace game
