/*
 * Runs a world button that sells a facility's next work spot. Setup aims it at the first spot not
 * yet bought, and onFixedUpdate keeps its visibility, colours and price in step with the facility
 * and the money. A click goes through the spot's own upgrade, then saves and moves the button on.
 * workerIndex, the spot on offer, must match the facility's Worker_Amount before a purchase goes
 * ahead.
 */
#include "production/AddNewSpotButton.h"

#include "core/ConsumableManager.h"
#include "core/NumberFormatter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "production/Facility.h"
#include "production/ProductionManager.h"
#include "production/ProductionTypes.h"
#include "production/UIOverlay.h"
#include "production/WorkSpot.h"
#include "production/WorkSpotsValues.h"

namespace game {

void AddNewSpotButton::onCreate() {
    if (button) clicked_ = button->onClick.subscribe([this] { On_Click(); });
}

void AddNewSpotButton::onStart() {
    Setup(myFacility);
}

// The button's own price table wins; the production manager's is the fallback. Without a facility
// the price is 0.
int AddNewSpotButton::Price() const {
    if (!myFacility) return 0;
    const WorkSpotsValues* table = spotValueSO;
    if (!table)
        if (const ProductionManager* production = ProductionManager::Instance())
            table = production->workSpotsValues;
    return myFacility->GetWorkerSpotPrice(table, workerIndex);
}

// Money equal to the price is enough; a full facility is never affordable.
bool AddNewSpotButton::Affordable() const {
    const ConsumableManager* money = ConsumableManager::Instance();
    return money && !isFull && money->cleanMoney.value >= float(Price());
}

void AddNewSpotButton::Setup(Facility* parentFacility) {
    myFacility = parentFacility;
    // A facility of an area not bought yet sells nothing, and the world's buttons wait for its view.
    if (myFacility && (!myFacility->object().activeInHierarchy() || !ProductionHooks::viewShown)) {
        // Hidden without setting isFull, so onFixedUpdate can tell this from a sold-out facility
        // and bring the button back later.
        if (button && button->object().activeSelf()) button->object().setActive(false);
        return;
    }
    if (!myFacility || myFacility->Is_Fully_Unlocked()) {
        DisableAddButton();
        return;
    }
    // The count of workers is also the index of the next spot: with 2 in place, workSpots[2] is on
    // offer.
    workerIndex = myFacility->Worker_Amount;
    MoveToSpot();
    if (text) text->text = NumberFormatter::Format(Price(), NumberFormat::Value);
    EnableAddButton();
    CheckButtons();
}

void AddNewSpotButton::MoveToSpot() {
    if (!myFacility || workerIndex < 0 || workerIndex >= int(myFacility->workSpots.size())) return;
    const WorkSpot* spot = myFacility->workSpots[size_t(workerIndex)];
    if (!spot) return;
    // The machine's middle when it has one (rooms), else the spot's seat, else the spot itself.
    eng::Vec3 at = spot->transform().position();
    if (spot->machineCollider)
        at = spot->machineCollider->bounds().center;
    else if (spot->characterSocket)
        at = spot->characterSocket->position();
    // Raises the button above the chosen point by the height setting.
    at.y += height;
    transform().setPosition(at);
}

void AddNewSpotButton::EnableAddButton() {
    if (button && !button->object().activeSelf()) button->object().setActive(true);
    isFull = false;
}

void AddNewSpotButton::DisableAddButton() {
    if (button && button->object().activeSelf()) button->object().setActive(false);
    isFull = true;
}

void AddNewSpotButton::CheckButtons() {
    const bool lit = Affordable();
    eng::Color look = lit ? enableColor : disableColor;
    // The lit colour is made fully opaque, while the disabled one keeps its own alpha.
    if (lit) look.a = 1;
    if (bg) bg->color = look;
    if (point) point->color = look;
    if (!myFacility) return;
    const eng::Color tint = lit ? eng::Color{0, 1, 0, 0.5f} : eng::Color{0.5f, 0.5f, 0.7f, 0.5f};
    for (eng::Renderer* r : myFacility->mesh)
        if (r) r->material().setColor(tint);
}

void AddNewSpotButton::onFixedUpdate() {
    // Looking along the camera's forward direction, not at the camera, keeps the button parallel
    // to the view wherever it stands.
    if (const eng::Camera* camera = eng::Camera::main())
        transform().lookAt(transform().position() + camera->transform().forward());
    if (button) button->interactable = !UIOverlay::CameraMoving() && !CameraController::IsZooming;
    if (!myFacility) return;
    // A purchase made elsewhere (a page, a restored record) moves the button on.
    if (!myFacility->object().activeInHierarchy() || !ProductionHooks::viewShown) {
        if (button && button->object().activeSelf()) button->object().setActive(false);
        return;
    }
    // Two cases need a new Setup: the button was hidden but spots remain, or the worker count
    // changed elsewhere. After the last spot is sold neither holds, so it stays hidden.
    if ((button && !button->object().activeSelf() && !myFacility->Is_Fully_Unlocked()) ||
        (!isFull && myFacility->Worker_Amount != workerIndex))
        Setup(myFacility);
    CheckButtons();
    if (!isFull) ShowPrice();
}

void AddNewSpotButton::ShowPrice() {
    eng::Text* label = text.get();
    if (!label) return;
    const int price = Price();
    // Formatting is skipped while the price is unchanged and the label still holds the text
    // written here. If other code changed the label, the texts differ and it is written again; an
    // empty shownText_ forces the first write.
    if (price == shownPrice_ && label->text == shownText_ && !shownText_.empty()) return;
    label->text = NumberFormatter::Format(price, NumberFormat::Value);
    shownPrice_ = price;
    shownText_ = label->text;
}

bool AddNewSpotButton::On_Click() {
    if (!myFacility || isFull || !Affordable() || CameraController::IsBeingControlled()) {
        CheckButtons();
        return false;
    }
    // The offer is out of date, so this click only aims the button at the current spot and buys
    // nothing.
    if (workerIndex != myFacility->Worker_Amount || workerIndex >= int(myFacility->workSpots.size())) {
        Setup(myFacility);
        return false;
    }
    // One route for every spot purchase: the spot's own, as its page button takes it.
    WorkSpot* spot = myFacility->workSpots[size_t(workerIndex)];
    // Success is judged by whether the worker count changed, so a missing spot or a refused
    // upgrade ends below without a save.
    const int before = myFacility->Worker_Amount;
    if (spot) spot->DoUpgrade(UpgradeType::none);
    if (myFacility->Worker_Amount == before) {
        CheckButtons();
        return false;
    }
    ProductionManager::Save();
    // Updated at once so that the next price and position belong to the following spot; otherwise
    // the next fixed step would see a mismatch and run Setup again.
    workerIndex = myFacility->Worker_Amount;
    if (myFacility->Is_Fully_Unlocked()) {
        DisableAddButton();
    } else {
        MoveToSpot();
        if (text) text->text = NumberFormatter::Format(Price(), NumberFormat::Value);
    }
    CheckButtons();
    return true;
}

}  // namespace game
