/*
 * Runs a spot's cycle from hand-over to delivery. Receive starts it, PhysicsStep advances
 * workProgress, and at 1 FinishWork pays, adds the quality bonus to the resource and starts the
 * wait for the next station. PollWaits ends that wait by giving the resource to the worker, and
 * EndDelivery makes the spot available again. Work_Finished and Is_Available keep the spot from
 * being chosen in between. A break freezes the progress until Fix, and DoUpgrade buys either a
 * level or, for a locked spot, a new worker.
 */
#include "production/WorkSpot.h"

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/Facility.h"
#include "production/Floor.h"
#include "production/Line.h"
#include "production/ProductionManager.h"
#include "production/UIOverlay.h"
#include "production/Worker.h"
#include "production/WorkSpotsValues.h"

namespace game {

Area* WorkSpot::ParentArea() const {
    return parentFacility ? parentFacility->parentArea : nullptr;
}

AreaManager* WorkSpot::ParentManager() const {
    const Area* area = ParentArea();
    return area ? area->parentManager : nullptr;
}

// Without a worker only Is_Available decides; EndCycle clears it, so a finished spot is not ready
// in that case either.
bool WorkSpot::IsReady() const {
    if (!Is_Available) return false;
    if (worker) return !Work_Finished && worker->currentState == WorkerState::Idle;
    return true;
}

float WorkSpot::MoveSpeed() const {
    if (ProductionHooks::StepIsRemoved()) return 2.5f;
    const float base = parentFacility ? parentFacility->BaseMovementSpeed() : 1;
    const AreaManager* manager = ParentManager();
    return base * GetUpgradeValue(UpgradeType::Speed) * (manager ? manager->tapBoost : 1);
}

float WorkSpot::WorkTime() const {
    if (ProductionHooks::StepIsRemoved()) return 1;
    const float base = parentFacility ? parentFacility->baseWorkTime : 1;
    // The walking speed also shortens the work: a base time of 6 at speed 2 gives 3 seconds. The
    // speed must not be zero.
    return base / MoveSpeed();
}

void WorkSpot::onCreate() {
    Is_Available = true;
    if (worker) {
        worker->Setup(*this);
        if (characterSocket) worker->transform().setPosition(characterSocket->position());
        // Kept for ResetWorker, which puts the worker back at the socket with this rotation.
        workerDefaultRot = worker->transform().localRotation();
    }
    UpdateCollider();
    // A floor switch enables every collider of the viewed floor: only a broken machine keeps its repair target.
    floorChanged = FloorManager::UpdateMachineColliders.subscribe([this] { UpdateCollider(); });
}

void WorkSpot::PhysicsStep() {
    const float dt = eng::Engine::current().time().deltaTime();
    if (AutoRestartCondition()) {
        // Counts only while the spot is ready, so an idle worker restarts after one full work
        // time. A partial count is kept when the condition lapses.
        timeCount += dt / WorkTime();
        if (timeCount >= 1) AutoRestart();
    }
    UpdateAnimationMultiplier();
    if (isDuringWorkProcess && !Is_Broken) {
        // Repeated on each step because Fix makes the spot available even in the middle of a
        // cycle; the next step takes that back.
        Is_Available = false;
        // Progress is a fraction of the cycle, so a change of speed halfway affects only the part
        // still to run.
        workProgress += dt / WorkTime();
        if (workProgress >= 1) FinishWork();
    }
}

bool WorkSpot::AutoRestartCondition() const {
    return worker && parentFacility && parentFacility->autoRestart && IsReady();
}

void WorkSpot::AutoRestart() {
    timeCount = 0;
    if (worker) worker->ChangeState(WorkerState::Working, false);
}

void WorkSpot::Receive(ResourcePtr resource) {
    carriedResource = std::move(resource);
    // The resource is stored first, then the other overload starts the cycle; being virtual, a
    // derived spot's own version runs here.
    Receive(0);
}

void WorkSpot::Receive(int) {
    isDuringWorkProcess = true;
    if (worker) worker->ChangeState(WorkerState::Working, false);
}

void WorkSpot::EndCycle() {
    isDuringWorkProcess = false;
    Work_Finished = true;
    Is_Available = false;
    workProgress = 0;
}

void WorkSpot::PayOut(float bonusAdder) {
    if (!parentFacility) return;
    GameManager* game = GameManager::Instance();
    if (!game) return;
    const ProductionManager* production = ProductionManager::Instance();
    // The position is -1 when there is no production manager, and the payment is still requested.
    const int position = production ? production->PositionOf(ParentManager()) : -1;
    game->GenerateMoney(position, parentFacility->facilityType, QualityValue(), bonusAdder);
}

void WorkSpot::FinishWork() {
    EndCycle();
    const float q = QualityValue();
    PayOut(0);
    if (carriedResource && q > 1 && parentFacility)
        if (GameManager* game = GameManager::Instance()) {
            const ProductionManager* production = ProductionManager::Instance();
            const int position = production ? production->PositionOf(ParentManager()) : -1;
            const float base = game->GetBaseGains(position, parentFacility->facilityType);
            // With a quality of 2, a divisor of 4 and base gains of 100, this adds 2 / 4 * 100 /
            // 100 = 0.5. The sum grows from spot to spot as the resource travels.
            carriedResource->finalBonusAdder += (q / game->divideQualityLevelBy) * base / 100;
        }
    // Has to come after the bonus: if the next station has room, the resource leaves the spot
    // within this call.
    WaitForAvailability();
    if (parentFacility && !parentFacility->firstWorkspotCompleted) {
        parentFacility->firstWorkspotCompleted = true;
        OnFirstWorkCompleted();
    }
}

// A spot with no next facility never waits. Where the next facility has a line, only the line's
// room counts, not its spots.
bool WorkSpot::NextStationHasRoom() const {
    const Facility* next = parentFacility ? parentFacility->deliverFacility : nullptr;
    if (!next) return true;
    if (next->deliverLine) return !next->deliverLine->IsFull();
    return next->HasSpotReady(0);
}

void WorkSpot::WaitForAvailability() {
    waiting = true;
    // Polled at once, so a free station takes the product without waiting for the next frame.
    PollWaits();
}

void WorkSpot::PollWaits() {
    if (!waiting || !NextStationHasRoom()) return;
    // Cleared before the hand-off, so one wait gives one hand-off and a wait begun during it is
    // not wiped out.
    waiting = false;
    OnDeliverSpotAvailable();
}

void WorkSpot::OnDeliverSpotAvailable() {
    ResourcePtr resource = std::move(carriedResource);
    carriedResource = nullptr;
    if (worker) worker->GetResourceFromWorkSpot(std::move(resource));
}

void WorkSpot::EndDelivery() {
    Work_Finished = false;
    Is_Available = true;
}

void WorkSpot::ResetWorker() {
    if (worker && characterSocket) {
        worker->transform().setPosition(characterSocket->position());
        worker->transform().setLocalRotation(workerDefaultRot);
    }
    // Runs even without a worker or socket, so the spot is released in any case.
    EndDelivery();
}

void WorkSpot::Break() {
    if (Is_Broken) return;
    const float r = eng::Engine::current().random().range(0.0f, 100.0f);
    // A roll of 85 never breaks the spot, as it is below 90. A roll of 95 does when there is no
    // quality upgrade, since the ratio passed is then 0.
    if (!BreakRollBreaks(r, GetUpgrade(UpgradeType::Quality) ? GetCompletionRatio(UpgradeType::Quality) : 0))
        return;
    Is_Available = false;
    Is_Broken = true;
    if (brokenFx) brokenFx->setActive(true);
    UpdateCollider();
    ProductionHooks::AddStep(TutorialStepName::Removed);
}

void WorkSpot::Fix() {
    Is_Available = true;
    Is_Broken = false;
    if (brokenFx) brokenFx->setActive(false);
    UpdateCollider();
}

void WorkSpot::UpdateCollider() {
    if (!machineCollider) return;
    // A machine on the floor not viewed stays untouchable, broken or not.
    const FloorManager* floors = FloorManager::Instance();
    // With no floor manager or no facility there is nothing to compare, and the machine counts as
    // viewed.
    const bool viewed = !floors || !parentFacility || parentFacility->floorLevel == floors->CurrentFloorIndex();
    machineCollider->setEnabled(Is_Broken && viewed);
}

void WorkSpot::onPointerUp() {
    if (Is_Broken && !UIOverlay::PointerOverUI()) Fix();
}

int WorkSpot::UpgradablePrice() const {
    if (!parentFacility) return 1000;
    const ProductionManager* production = ProductionManager::Instance();
    return parentFacility->GetWorkerSpotPrice(production ? production->workSpotsValues : nullptr, index);
}

void WorkSpot::DoUpgrade(UpgradeType type) {
    ConsumableManager* money = ConsumableManager::Instance();
    if (!money) return;
    if (is_Unlocked) {
        if (!StandardPurchase(type)) return;
        // Levels are kept at once: a scene reload restores from the record.
        ProductionManager::Save();
        const int level = GetUpgradeLevel(type);
        // With the default interval of 5, reaching levels 5, 10 and 15 activates the model with
        // its effect. The interval must not be 0, which the field's minimum of 1 ensures for
        // loaded content.
        if (level % intervalToActivateModels == 0) ActiveModel(true);
        const AreaManager* manager = ParentManager();
        if (manager && !manager->underground && ProductionHooks::StepIsRemoved()) ProductionHooks::ChangeStep();
        if (DataManager* data = DataManager::Instance(); data && manager) {
            if (manager->ind == 2) ++data->Player_Data.L3_UpgradeCount;
            if (manager->ind == 1) ++data->Player_Data.L2_UpgradeCount;
        }
        return;
    }
    const int price = UpgradablePrice();
    if (!parentFacility || !money->cleanMoney.HasEnough(float(price))) return;
    // Refuses while an unlock is pending or when the workers already equal the spots; nothing has
    // been charged at this point.
    if (parentFacility->unlockPending || parentFacility->Worker_Amount >= int(parentFacility->workSpots.size()))
        return;
    parentFacility->AddNewWorker(1);
    // The price was read before the worker was added, so the amount taken is the one HasEnough
    // checked.
    money->cleanMoney.Consume(float(price));
    const AreaManager* manager = ParentManager();
    if (manager && !manager->underground) ProductionHooks::CompleteStep(TutorialStepName::Removed);
}

}  // namespace game
