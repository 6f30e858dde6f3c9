/*
 * Gives the kinds of work spot their own answers to a delivery, a finished cycle and an upgrade,
 * on top of the shared WorkSpot steps. The reception desk and the final station go straight from
 * Receive to FinishWork, while the underground spots keep the amount until FinishWork is called.
 * The desk may find no room for its body and then retries from PollWaits. Money and negotiation
 * spots share class-wide totals: Init counts a spot once, DoUpgrade swaps old values for new, and
 * listeners get the total through OnUpgrade. Upgrades save and count nothing unless
 * StandardPurchase succeeds.
 */
#include "production/WorkSpotKinds.h"

#include "core/ConsumableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "production/AreaManager.h"
#include "production/FacilityKinds.h"
#include "production/Line.h"
#include "production/ProductionManager.h"
#include "production/Worker.h"

namespace game {
namespace {

// One-time markers: written once, then the store is saved.
void MarkOnce(const char* key) {
    eng::PreferenceStore& prefs = eng::Platform::get().prefs();
    // The final station calls this after each delivery in two of the areas, so the early return
    // spares a store save every time but the first.
    if (prefs.hasKey(key)) return;
    prefs.setString(key, "true");
    prefs.save();
}

}  // namespace

// ---- houses -----------------------------------------------------------------------------------------------

float ResourceSpawner::MoveSpeed() const {
    // The fixed speed ignores both the facility's base speed and the tap boost. Otherwise a
    // missing facility or manager simply counts as a factor of 1.
    if (ProductionHooks::StepIsRemoved()) return 2.7f;
    const float base = parentFacility ? parentFacility->BaseMovementSpeed() : 1;
    const AreaManager* manager = ParentManager();
    return base * (manager ? manager->tapBoost : 1);
}

// The worker stays hidden while the house works: FinishWork shows it for its walk and EndDelivery
// hides it again.
void ResourceSpawner::onEnable() {
    if (houseObject) houseObject->setActive(true);
    if (worker) worker->object().setActive(false);
}

void ResourceSpawner::FinishWork() {
    if (worker) worker->object().setActive(true);
    WorkSpot::FinishWork();
}

void ResourceSpawner::EndDelivery() {
    WorkSpot::EndDelivery();
    if (worker) worker->object().setActive(false);
}

void ResourceSpawner::OnFirstWorkCompleted() {
    // Puts the worker on the last point of its path, so the first client does not have to walk the
    // whole way.
    if (worker) worker->TeleportToEndOfWaypoints(false);
}

bool VIPResourceSpawner::NextStationHasRoom() const {
    const Facility* next = parentFacility ? parentFacility->deliverFacility : nullptr;
    if (!next) return true;
    // When the next facility has a special line, that line alone decides, even if an ordinary spot
    // is ready. With no next facility there is nothing to wait for.
    if (next->specialDeliveryLine) return !next->specialDeliveryLine->IsFull();
    return next->HasSpotReady(0);
}

// ---- reception desk ---------------------------------------------------------------------------------------

void ResourceDeliverySpot::Receive(int amount) {
    WorkSpot::Receive(amount);
    // Must come before FinishWork, because a successful hand-on sets the spot available again
    // within this same call; set afterwards, the desk would stay taken.
    Is_Available = false;
    currentAmount = amount;
    FinishWork();
}

// Needs room for both halves of the delivery: the client in the final line and the body on a spot.
// A missing final line counts as room, but a missing next facility does not, so the desk then
// keeps waiting.
bool ResourceDeliverySpot::CanHandOn() const {
    const Facility* next = parentFacility ? parentFacility->deliverFacility : nullptr;
    const bool lineHasRoom = !finalFacility || !finalFacility->retrieveLine || !finalFacility->retrieveLine->IsFull();
    return lineHasRoom && next && next->HasSpotReady(0);
}

void ResourceDeliverySpot::FinishWork() {
    // Runs before the room check, so the step changes even when the hand-on itself has to wait.
    if (ProductionHooks::StepIsRemoved()) ProductionHooks::ChangeStep();
    if (!CanHandOn()) {
        // The wait polls once a frame; the cycle itself is over, so the step does not finish it again.
        isDuringWorkProcess = false;
        workProgress = 0;
        handOnWaiting = true;
        return;
    }
    HandOn();
}

void ResourceDeliverySpot::PollWaits() {
    WorkSpot::PollWaits();
    if (handOnWaiting && CanHandOn()) {
        // Cleared before the hand-on, so one wait leads to exactly one HandOn.
        handOnWaiting = false;
        HandOn();
    }
}

// Both callers check CanHandOn first, which is why parentFacility and its deliverFacility are used
// here without a test.
void ResourceDeliverySpot::HandOn() {
    Is_Available = true;
    isDuringWorkProcess = false;
    ResourcePtr body = std::move(carriedResource);
    carriedResource = nullptr;
    if (WorkSpot* next = parentFacility->deliverFacility->ChooseSpot()) next->Receive(std::move(body));
    if (finalFacility && finalFacility->retrieveLine && parentFacility->deliverLine) {
        if (Worker* client = parentFacility->deliverLine->GetWorker()) {
            // The place is reserved before the client is added to the final line; CanHandOn has
            // already found that line not full.
            finalFacility->retrieveLine->ReservePlace();
            finalFacility->retrieveLine->AddWorker(*client, true);
        }
    }
    currentAmount = 0;
    // The desk adds no bonus of its own; only the final station passes on a resource's
    // finalBonusAdder.
    PayOut(0);
}

// The effect flag is ignored: the facility is always asked for its model without the effect, and
// only in an unlocked area.
void ResourceDeliverySpot::ActiveModel(bool) {
    const AreaManager* manager = ParentManager();
    if (parentFacility && manager && manager->isUnlocked) parentFacility->ActiveModel(false);
}

void ResourceDeliverySpot::DoUpgrade(UpgradeType type) {
    if (!StandardPurchase(type)) return;
    // Levels are kept at once: a scene reload restores from the record.
    ProductionManager::Save();
    ProductionHooks::CompleteStep(TutorialStepName::Removed);
    ActiveModel(false);
}

// ---- final station ----------------------------------------------------------------------------------------

void FinalSpot::Receive(ResourcePtr resource) {
    // The resource has to be stored before FinishWork, which reads the bonus from it.
    carriedResource = std::move(resource);
    if (worker) worker->ChangeState(WorkerState::Working, false);
    Is_Available = false;
    FinishWork();
}

void FinalSpot::FinishWork() {
    Is_Available = true;
    if (parentFacility) parentFacility->AdvanceDeliveryLine();
    float adder = 0;
    if (carriedResource) {
        adder = carriedResource->finalBonusAdder;
        eng::Log::info("Bonus adder " + std::to_string(adder));
        // The bonus is read, zeroed and only then is the resource let go, so the same bonus is not
        // paid again. An empty delivery pays with an adder of 0.
        carriedResource->finalBonusAdder = 0;
        carriedResource = nullptr;
    }
    PayOut(adder);
    if (const AreaManager* manager = ParentManager()) {
        if (manager->ind == 1) MarkOnce("P2_FirstAscend");
        if (manager->ind == 2) MarkOnce("P3_FirstAscend");
    }
}

// ---- one-cycle spots --------------------------------------------------------------------------------------

// Nothing else ends a one-cycle job here (no work animation reports its end): the job runs as a cycle of
// one WorkTime on game time.
void OneCycle_WorkSpot::AutoRestart() {
    WorkSpot::AutoRestart();
    // Set after the base restart, so both flags hold whatever state the base leaves them in.
    isDuringWorkProcess = true;
    Is_Available = false;
}

void EndCycleSpot::OnDeliverSpotAvailable() {
    WorkSpot::OnDeliverSpotAvailable();
    // The worker takes its delivery path from this target on entering DeliverToSpot, so the target
    // has to be set before that change of state.
    if (worker && parentFacility && parentFacility->deliverFacility)
        worker->SpotToDeliver(parentFacility->deliverFacility->ChooseSpot());
}

// ---- storage and money ------------------------------------------------------------------------------------

float StorageSpot::MoveSpeed() const {
    if (ProductionHooks::StepIsRemoved()) return 2;
    const float base = parentFacility ? parentFacility->BaseMovementSpeed() : 1;
    const WorkSpot* first = parentFacility ? parentFacility->FirstWorkspot() : nullptr;
    const AreaManager* manager = ParentManager();
    // Speed comes from the facility's first spot, not from this one. With a base of 2, a Speed
    // value of 1.5 and a tap boost of 2, the carrier moves at 2 * 1.5 * 2 = 6.
    return base * (first ? first->GetUpgradeValue(UpgradeType::Speed) : 1) * (manager ? manager->tapBoost : 1);
}

void StorageSpot::Setup() {
    if (storageFacility) storageFacility->ActiveModel(false);
}

void StorageSpot::DoUpgrade(UpgradeType type) {
    if (!StandardPurchase(type)) return;
    // Levels are kept at once: a scene reload restores from the record.
    ProductionManager::Save();
    const WorkSpot* first = storageFacility ? storageFacility->FirstWorkspot() : nullptr;
    // Read after the purchase, so going from level 4 to 5 on the first spot shows the model and
    // adds a worker, while 5 to 6 does neither.
    if (first && first->GetUpgradeLevel(type) % 5 == 0) {
        storageFacility->ActiveModel(true);
        if (parentFacility) parentFacility->AddNewWorker(1);
    }
}

void MoneySpot::SetupFacility(Facility* facility) {
    WorkSpot::SetupFacility(facility);
    Init();
}

// A restored facility sets its spots up and then starts them: both run Init, and a spot counts once.
void MoneySpot::Init() {
    // Only the spot at index 0 adds its capacity here. The event below fires on each Init, even
    // when nothing was added.
    if (index == 0 && !counted) totalCapacity += GetUpgradeValue(UpgradeType::Capacity);
    counted = true;
    OnUpgrade(totalCapacity);
    eng::Log::info("CAPACITY " + std::to_string(totalCapacity));
}

void MoneySpot::OnDeliverSpotAvailable() {
    WorkSpot::OnDeliverSpotAvailable();
    if (worker && parentFacility && parentFacility->deliverFacility)
        worker->SpotToDeliver(parentFacility->deliverFacility->ChooseSpot());
}

void MoneySpot::DoUpgrade(UpgradeType type) {
    if (GetUpgrade(type) == nullptr || CheckMaxLevel(type)) return;
    // Taken before the purchase, since the same call afterwards returns the value of the new
    // level.
    const float before = GetUpgradeValue(UpgradeType::Capacity);
    if (!StandardPurchase(type)) return;
    // Levels are kept at once: a scene reload restores from the record.
    ProductionManager::Save();
    // The old value goes out here and the new one comes in below. With a total of 300 and a
    // capacity rising from 100 to 120, the total goes to 200 and then to 320.
    totalCapacity -= before;
    const WorkSpot* first = storageFacility ? storageFacility->FirstWorkspot() : nullptr;
    const int level = first ? first->GetUpgradeLevel(type) : GetUpgradeLevel(type);
    // The two milestones are independent: level 4 adds a worker, level 5 shows the model, and
    // level 10 does both.
    if (level % 5 == 0 && storageFacility) storageFacility->ActiveModel(true);
    if (level % 2 == 0 && parentFacility) parentFacility->AddNewWorker(1);
    totalCapacity += GetUpgradeValue(UpgradeType::Capacity);
    OnUpgrade(totalCapacity);
}

// ---- underground ------------------------------------------------------------------------------------------

void NegotiationSpot::SetupFacility(Facility* facility) {
    WorkSpot::SetupFacility(facility);
    Init();
}

void NegotiationSpot::Init() {
    // Each spot brings five, once, although SetupFacility and a later start can both run Init; two
    // spots give 10.
    if (!counted) totalMafiaPopulation += 5;
    counted = true;
    OnUpgrade(totalMafiaPopulation);
    ProductionHooks::MafiaFiguresChanged();
    eng::Log::info("MAFIA POPULATION " + std::to_string(totalMafiaPopulation));
}

void NegotiationSpot::Receive(int amount) {
    WorkSpot::Receive(amount);
    currentAmount = amount;
}

void NegotiationSpot::FinishWork() {
    EndCycle();
    // The gain is a percentage cut down to whole units. For an amount of 10 and a multiplier of
    // 25, int(250) / 100 gives 2, so 12 is paid; an amount of 3 gives 75 / 100 = 0 and stays 3.
    currentAmount += int(GetUpgradeValue(UpgradeType::gainsMultiply) * float(currentAmount)) / 100;
    if (ConsumableManager* money = ConsumableManager::Instance()) money->dirtyMoney.Increment(float(currentAmount));
    if (worker) worker->ChangeState(WorkerState::Idle, false);
    EndDelivery();
}

// The rate uses the upgrade of the facility's first spot, so all spots of one facility share it.
float NegotiationSpot::DirtyMoneyRateValue() const {
    const ConsumableManager* money = ConsumableManager::Instance();
    const WorkSpot* first = parentFacility ? parentFacility->FirstWorkspot() : nullptr;
    return (money ? money->BaseRateValue() : 1) *
           (first ? first->GetUpgradeValue(UpgradeType::Quantitative) : 1);
}

void NegotiationSpot::DoUpgrade(UpgradeType type) {
    if (is_Unlocked && GetUpgrade(type) && !CheckMaxLevel(type)) {
        const int before = GetUpgradeLevel(type);
        if (StandardPurchase(type)) {
            ProductionManager::Save();
            // Swaps the old level for the new: going from level 3 to 4 takes a total of 10 to 7
            // and then to 11.
            totalMafiaPopulation -= float(before);
            const int level = GetUpgradeLevel(type);
            if (level % intervalToActivateModels == 0) ActiveModel(true);
            const AreaManager* manager = ParentManager();
            if (manager && manager->underground) ProductionHooks::CompleteStep(TutorialStepName::Removed);
            totalMafiaPopulation += float(level);
            OnUpgrade(totalMafiaPopulation);
        }
    }
    // Sent even when nothing was bought, so listeners must not take it as proof of a purchase.
    ProductionHooks::MafiaFiguresChanged();
}

void MoneyLaundrySpot::Receive(int amount) {
    WorkSpot::Receive(amount);
    Is_Available = false;
    currentAmount = amount;
}

void MoneyLaundrySpot::FinishWork() {
    EndCycle();
    // The amount is converted as it was received, and the quality is passed along with it. Without
    // a manager nothing is converted, but the delivery still ends.
    if (ConsumableManager* money = ConsumableManager::Instance())
        money->DirtyMoneyIntoClean(float(currentAmount), QualityValue());
    EndDelivery();
}

}  // namespace game
