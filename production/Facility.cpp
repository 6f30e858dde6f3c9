/*
 * Runs a station's work spots from setup to purchase and breakdown. Setup comes either from
 * InitializeWorkSpots with a known count or, failing that, from onStart, which counts the spots
 * active in the scene; hasSetup tells which has happened. From then on Worker_Amount is both the
 * number of unlocked spots and the index of the next one to buy, and pricing, unlocking and
 * breaking all rely on that. UnlockWorker raises it and refreshes the ghost preview, whose tint
 * PhysicsStep updates. Work and delivery calls are passed on to the spots and lines.
 */
#include "production/Facility.h"

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/services/Haptics.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/FacilityUpgrades_Screen.h"
#include "production/GhostSpot.h"
#include "production/Line.h"
#include "production/ProductionManager.h"
#include "production/Worker.h"
#include "production/WorkSpot.h"
#include "production/WorkSpotsValues.h"

namespace game {

// Gives -1 when there is no production manager or no parent area yet; GetWorkerSpotPrice passes
// this position to the price table.
int Facility::AreaPosition() const {
    const ProductionManager* production = ProductionManager::Instance();
    return production && parentArea ? production->PositionOf(parentArea->parentManager) : -1;
}

void Facility::OwnLines() {
    if (deliverLine) deliverLine->AssignFacility(this);
    if (specialDeliveryLine) specialDeliveryLine->AssignFacility(this);
}

void Facility::onCreate() {
    OwnLines();
}

void Facility::onStart() {
    for (size_t i = 0; i < workSpots.size(); ++i)
        if (workSpots[i]) workSpots[i]->index = int(i);
    // No count was supplied, so the scene decides. The active spots must be the first in the list:
    // with spots 0 and 1 active, Worker_Amount becomes 2 and spot 2 is next for sale.
    if (!hasSetup) {
        int unlocked = 0;
        for (WorkSpot* spot : workSpots) {
            if (!spot) continue;
            spot->SetupFacility(this);
            if (spot->object().activeInHierarchy()) {
                spot->is_Unlocked = true;
                ++unlocked;
            }
        }
        Worker_Amount = unlocked;
        hasSetup = true;
        RebuildGhost();
    } else if (parentArea && parentArea->parentManager && parentArea->parentManager->isUnlocked) {
        // The count was set earlier by InitializeWorkSpots, so the spots only need Init, and only
        // in an area that is already unlocked.
        for (WorkSpot* spot : workSpots)
            if (spot) spot->Init();
    }
}

// Applies a known count, such as 2 of 4: spots 0 and 1 are activated and unlocked, while 2 and 3
// get their index and facility but are otherwise left as they are. Setting hasSetup keeps onStart
// from recounting.
void Facility::InitializeWorkSpots(int unlockedWorkers) {
    Worker_Amount = unlockedWorkers;
    for (size_t i = 0; i < workSpots.size(); ++i) {
        WorkSpot* spot = workSpots[i];
        if (!spot) continue;
        spot->index = int(i);
        spot->SetupFacility(this);
        if (int(i) < unlockedWorkers) {
            spot->object().setActive(true);
            spot->is_Unlocked = true;
        }
    }
    RebuildGhost();
    hasSetup = true;
}

bool Facility::HasSpotReady(float) const {
    for (const WorkSpot* spot : workSpots)
        if (spot && spot->IsReady()) return true;
    return false;
}

// The first ready spot in unlock order wins, so earlier spots fill first. Callers must handle
// null, which means that none is ready.
WorkSpot* Facility::ChooseSpot() {
    for (WorkSpot* spot : workSpots)
        if (spot && spot->IsReady()) return &spot->Choose();
    return nullptr;
}

void Facility::EndIndividualWork() {
    for (WorkSpot* spot : workSpots)
        if (spot && spot->IsReady()) {
            spot->FinishWork();
            // One call finishes one spot; other ready spots wait for further calls.
            return;
        }
}

void Facility::EndAllWork() {
    for (WorkSpot* spot : workSpots)
        if (spot && spot->carriedResource) spot->carriedResource->TriggerFinalForm();
}

void Facility::AdvanceDeliveryLine() {
    if (deliverLine) deliverLine->AdvanceLine();
}

void Facility::AssignDeliveryLine(Worker& deliverer) {
    if (deliverLine) deliverLine->AddWorker(deliverer, false);
}

// A station without a special line sends these deliverers to its ordinary one, and with neither
// line the call does nothing.
void Facility::AssignSpecialDeliveryLine(Worker& deliverer) {
    if (specialDeliveryLine)
        specialDeliveryLine->AddWorker(deliverer, false);
    else if (deliverLine)
        deliverLine->AddWorker(deliverer, false);
}

void Facility::ActiveModel(bool) {
    if (!model1) return;
    model1->setActive(false);
    if (model2) model2->setActive(false);
}

int Facility::GetWorkerSpotPrice(const WorkSpotsValues* so, int spotIndex) const {
    // The table answers with a pointer, null when it has no entry; that becomes a price of 0, the
    // same as having no table.
    const int* price = so ? so->SpotPrice(AreaPosition(), index, spotIndex) : nullptr;
    return price ? *price : 0;
}

int Facility::NextSpotPrice() const {
    const ProductionManager* production = ProductionManager::Instance();
    // With 3 spots unlocked (0 to 2), Worker_Amount is 3, which is exactly the index of the next
    // one.
    return GetWorkerSpotPrice(production ? production->workSpotsValues : nullptr, Worker_Amount);
}

bool Facility::CanBreakWorkspot() const {
    // With a maximum of 2, one broken spot still allows another break and two do not. A maximum of
    // 0 allows none.
    return BrokenSpotCount() < brokenSpotMaxAmount;
}

int Facility::BrokenSpotCount() const {
    int broken = 0;
    for (const WorkSpot* spot : workSpots)
        if (spot && spot->Is_Broken) ++broken;
    return broken;
}

// Answers for the time before this call and sets the flag as it does so: the first call returns
// false, later ones true. Calling it just to look uses up the first answer.
bool Facility::HasAWorkspotFinishedWork() {
    const bool was = firstWorkspotCompleted;
    firstWorkspotCompleted = true;
    return was;
}

void Facility::AddNewWorker(int workers) {
    for (int i = 0; i < workers; ++i) UnlockWorker();
}

// Carries out one unlock without charging for it; payment is the caller's business. The order
// matters: spot and count change first, then the page, the worker text and the ghost are
// refreshed, and the save comes last so that it follows the whole change.
void Facility::UnlockWorker() {
    // A purchase past the last spot has nothing to unlock.
    if (Worker_Amount >= int(workSpots.size())) return;
    WorkSpot* spot = workSpots[size_t(Worker_Amount)];
    if (spot) {
        spot->object().setActive(true);
        spot->is_Unlocked = true;
    }
    // Raised even when the list entry is null, so an empty slot does not block the spots after it.
    ++Worker_Amount;
    if (FacilityUpgrades_Screen* page = facilityUpgradesScreen.get()) page->ActiveNextButton();
    ProductionHooks::UpdateWorkerText();
    RebuildGhost();
    const DataManager* data = DataManager::Instance();
    if (data && data->Player_Data.hapticsOn)
        if (const eng::Platform* platform = eng::Engine::current().findSystem<eng::Platform>())
            if (eng::Haptics* haptics = platform->services().haptics) haptics->pulse(eng::HapticKind::MediumImpact);
    if (parentArea && parentArea->parentManager) {
        AreaManager* manager = parentArea->parentManager;
        manager->CheckAreaCompletion();
        // Only areas with ind 1 and 2 have a marker. It is written at the first unlock there and
        // saved at once; later unlocks find the key and skip it.
        const char* marker = manager->ind == 1 ? "P2_FirstBuy" : manager->ind == 2 ? "P3_FirstBuy" : nullptr;
        if (marker) {
            eng::PreferenceStore& prefs = eng::Platform::get().prefs();
            if (!prefs.hasKey(marker)) {
                prefs.setString(marker, "true");
                prefs.save();
            }
        }
    }
    // A bought spot is kept at once, as the pool's purchases are.
    ProductionManager::Save();
}

// Walks the spots in unlock order, hiding the ghosts of unlocked ones, and stops at the first
// locked one, whose ghost becomes the preview. With 2 of 4 unlocked, ghosts 0 and 1 are hidden, 2
// is shown and 3 is not touched.
void Facility::RebuildGhost() {
    for (WorkSpot* spot : workSpots) {
        if (!spot) continue;
        if (spot->is_Unlocked) {
            if (spot->objectToGhost) spot->objectToGhost->setActive(false);
            continue;
        }
        if (spot->objectToGhost) {
            spot->objectToGhost->setActive(true);
            ghostSpot = spot;
        }
        if (!ghostSpot || !ghostSpot->objectToGhost) return;
        if (const GhostSpot* ghost = ghostSpot->objectToGhost->getComponent<GhostSpot>()) mesh = ghost->objects;
        return;
    }
    // Every spot bought: nothing to preview.
    mesh.clear();
}

// Half-transparent green when clean money covers the next spot, grey-blue otherwise. An empty
// mesh, as after the last purchase, ends it early.
void Facility::GhostTint() {
    if (mesh.empty()) return;
    const ConsumableManager* money = ConsumableManager::Instance();
    const bool affordable = money && !Is_Fully_Unlocked() && money->cleanMoney.value >= float(NextSpotPrice());
    const eng::Color tint = affordable ? eng::Color{0, 1, 0, 0.5f} : eng::Color{0.5f, 0.5f, 0.7f, 0.5f};
    for (eng::Renderer* r : mesh)
        if (r) r->material().setColor(tint);
}

void Facility::TryBreakMachine() {
    // With no unlocked spot there is nothing to break: a draw would pick a locked one.
    if (Worker_Amount <= 0 || !CanBreakWorkspot()) return;
    // With 3 unlocked spots the draw must land on 0 to 2, which relies on the upper bound being
    // excluded. Spots already broken are not left out of the draw.
    const int pick = eng::Engine::current().random().range(0, Worker_Amount);
    if (WorkSpot* spot = workSpots[size_t(pick)]) spot->Break();
}

void Facility::PhysicsStep() {
    // Comes before the early return, so stations whose machines never break still update their
    // preview.
    GhostTint();
    if (brokenSpotMaxAmount == 0) return;
    breakCounter += eng::Engine::current().time().deltaTime();
    if (breakCounter >= timeToBreakMachine) {
        // Reset before the attempt and whatever its outcome: if the broken limit refuses it, the
        // next try comes a full timeToBreakMachine later, 60 s by default.
        breakCounter = 0;
        TryBreakMachine();
    }
}

}  // namespace game
