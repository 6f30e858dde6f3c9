/*
 * Drives a run through two shared values, enableMovemet and currentFuel. The click event fills the
 * tank and raises the flag; onUpdate then reads input, adds up travelDistance and burns fuel,
 * while onFixedUpdate pushes or brakes the body. DisableMovement turns the distance into money and
 * lowers the flag, either from onUpdate's stop check or through CompleteStop on the level-end
 * event.
 */
#include "train/TrainMovement.h"

#include "core/Cues.h"
#include "train/LevelEndScreen.h"
#include "train/TravelDistaceMeter.h"

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/TutorialHooks.h"
#include "core/Utilities.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/platform/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "merge/ItemsManager.h"
#include "progression/UpgradeLevels.h"
#include "train/LevelController.h"
#include "train/TrainGravityChecker.h"
#include "train/UI_TrainController.h"

namespace game {

float TrainMovement::MoneyPerDistance() const {
    const ItemsManager* items = ItemsManager::Instance();
    const float earnings = items ? items->GetUpgradeValue(Category::Earnings) : 0;
    return baseMoneyPerDistance + Utilities::CalculatePercentage(baseMoneyPerDistance, earnings);
}

float TrainMovement::MaxFuel() const {
    const ItemsManager* items = ItemsManager::Instance();
    return baseMaxFuel + (items ? items->GetUpgradeValue(Category::Fuel) : 0);
}

// The 1 keeps taps working with no power items: 0.3 x 1 x 6 is an impulse of 1.8 on level track.
float TrainMovement::TapForce() const {
    const ItemsManager* items = ItemsManager::Instance();
    return (items ? items->Engine() : 0) + 1;
}

float TrainMovement::Speed() const {
    return rb ? rb->velocity().magnitude() : 0;
}

float TrainMovement::UpDot() const {
    return eng::dot(eng::Vec3::up(), transform().up());
}

void TrainMovement::onCreate() {
    rb = object().getComponent<eng::Rigidbody>();
    gravityChecker_ = object().getComponentInChildren<TrainGravityChecker>();
    onClick_ = UI_TrainController::OnClick.subscribe([this] { EnableMovemet(); });
    // The payout needs CompleteStop to run before ResetTrainState: the reset lowers enableMovemet,
    // and DisableMovement then returns without paying.
    completeStop_ = LevelController::OnLevelEndAction.subscribe([this] { CompleteStop(); });
    resetState_ = LevelController::OnLevelEndAction.subscribe([this] { ResetTrainState(); });
    // The train's upgrade levels outlive a launch as the record's first snapshot.
    loaded_ = DataManager::OnLoaded.subscribe([this] {
        DataManager* data = DataManager::Instance();
        if (!data) return;
        LoadUpgradables(*this, &data->Player_Data.upgradableInfos);
        StoreFirstUpgradableInfo(data->Player_Data, *this);
    });
    currentFuel = MaxFuel();
    ResetTrainState();
}

void TrainMovement::EnableMovemet() {
    currentFuel = MaxFuel();
    enableMovemet = true;
    if (GameManager* game = GameManager::Instance()) game->trainMoving = true;
}

void TrainMovement::DisableMovement() {
    // The stop check, the fall-out zone and the clear may all come for the same run; only the first pays.
    if (!enableMovemet) return;
    // Lowered before the calls below, so one that leads back here cannot pay twice.
    enableMovemet = false;
    withBonusAmount = travelDistance * MoneyPerDistance();
    const LevelController* level = LevelController::Instance();
    const float payOut = level && level->levelClear ? 2 * withBonusAmount : withBonusAmount;
    GameManager* game = GameManager::Instance();
    if (game) game->gains = payOut;
    // A cleared level's screen is opened by the level flow.
    if (!(level && level->levelClear))
        if (LevelEndScreen* screen = LevelEndScreen::Instance()) screen->ShowLevelFailed();
    if (ConsumableManager* money = ConsumableManager::Instance()) money->cleanMoney.Increment(payOut);
    if (game) game->trainMoving = false;
    if (vfxScript) vfxScript->StopEmission();
    if (animScript) animScript->DisableAnimation();
    TutorialHooks::HideFinger();
    if (DataManager* data = DataManager::Instance()) {
        data->Player_Data.firstTry = true;
        data->SaveData();
    }
    if (TravelDistaceMeter* meter = TravelDistaceMeter::Instance()) meter->HideProgressBar();
}

void TrainMovement::CompleteStop() {
    DisableMovement();
    // Set once the run is over, when neither onUpdate nor onFixedUpdate touches the drag any more;
    // during a run they would replace or raise it.
    if (rb) rb->setDrag(kClearDrag);
}

// The full tank also keeps the rest nudge in onUpdate from firing, as that needs currentFuel at 0.
// travelDistance is left alone.
void TrainMovement::ResetTrainState() {
    enableMovemet = false;
    if (GameManager* game = GameManager::Instance()) game->trainMoving = false;
    currentFuel = MaxFuel();
    if (fuelBar) fuelBar->setFillAmount(1);
    if (fuelCapacityText)
        fuelCapacityText->text = eng::grouped0(currentFuel) + "\n---\n" + eng::grouped0(MaxFuel());
}

void TrainMovement::onUpdate() {
    if (fuelCapacityText) fuelCapacityText->text = eng::fixed(MaxFuel(), 1);

    if (enableMovemet) {
        // Stored before TapImpulse reads its phase. With no finger down the old touch stays, hence
        // the touchCount test there.
        if (const eng::Input* input = eng::Engine::current().findSystem<eng::Input>();
            input && input->touchCount() > 0)
            touch = input->touch(0);
        TapImpulse();
        CalculateDistance();
        UpdateFuelStatus();
        if (currentFuel <= 0 && Speed() < kStopSpeed) {
            DisableMovement();
        } else if (animScript) {
            const float s = rb && rb->velocity().z >= 0 ? 1.0f : -1.0f;
            animScript->ChangeAnimationSpeed(Speed() / 5 * s, false);
        }
    }

    const float speed = Speed();
    const float s = rb && rb->velocity().z >= 0 ? 1.0f : -1.0f;
    // A failed run that came to rest gets one small push back down the slope, once in the train's life.
    if (speed <= 0.1f && !doOnce && !enableMovemet && currentFuel <= 0 && rb) {
        rb->addForce(eng::Vec3::back() * (baseForce / 50), eng::ForceMode::Impulse);
        doOnce = true;
    }
    // ChangeVfxSpeed has its own floor of 0.5, so the effects start to quicken above a speed of 3;
    // 12 gives 2.
    if (vfxScript) vfxScript->ChangeVfxSpeed(eng::clamp(speed, 0.25f, 100.0f) / 6);
    if (animScript) animScript->ChangeAnimationSpeedPeople(speed / 5 * s, currentFuel > 0 && !enableMovemet);
    // 1 - d * d is the squared sine of the tilt: level track gives 0, raised to 0.3, and 45
    // degrees gives 0.5. With the tank empty this must not run, or it would overwrite the coasting
    // drag every frame.
    if (currentFuel > 0 && enableMovemet && rb) {
        const float d = UpDot();
        rb->setDrag(eng::clamp(1 - d * d, 0.3f, 1.0f));
    }
}

void TrainMovement::onFixedUpdate() {
    if (!enableMovemet || !rb) return;
    if (currentFuel > 0) {
        const float speed = Speed();
        // Adds just the missing speed: at 0.4 forward it adds 0.6 and the train is back at 1.
        if (speed <= kCrawlSpeed)
            rb->addForce(transform().forward() * (kCrawlSpeed - speed), eng::ForceMode::VelocityChange);
    } else {
        // Builds on the last slope drag: from 0.3, two seconds of coasting lead to 1.3.
        rb->setDrag(rb->drag() + kCoastDragPerSecond * eng::Engine::current().time().deltaTime());
    }
}

void TrainMovement::TapImpulse() {
    if (!(currentFuel > 0) || !canTap || !rb) return;
    const eng::Input* input = eng::Engine::current().findSystem<eng::Input>();
    if (!input) return;
    const bool tapped =
        input->pointerDown() || (input->touchCount() > 0 && touch.phase == eng::TouchPhase::Began);
    if (!tapped) return;
    const float d = UpDot();
    // A steep slope costs a tap at most 30 percent: at 45 degrees d * d is 0.5, held at 0.7.
    const float k = eng::clamp(d * d, 0.7f, 1.0f);
    rb->addForce(transform().forward() * (baseForce * TapForce() * tapForceMultiplier * k),
                 eng::ForceMode::Impulse);
    if (vfxScript) vfxScript->Tapped();
    Cues::Raise("Tap");
    startRoutine(TapCooldown());
}

// Sums speed times frame time, so the length of the path counts and not the z gained: 6 units per
// second over 0.02 s add 0.12. Without a checker the track test is skipped.
void TrainMovement::CalculateDistance() {
    if (!rb) return;
    // Only the track is paid: a train thrown off it earns nothing for the flight.
    if (const TrainGravityChecker* checker = gravityChecker_.get(); checker && !checker->OnTrack())
        return;
    // Rolling back down the slope earns nothing.
    if (rb->velocity().z >= 0) travelDistance += Speed() * eng::Engine::current().time().deltaTime();
}

// A tank of 4 lasts 2 seconds at a burn of 2 per second. The division below needs MaxFuel above 0.
void TrainMovement::UpdateFuelStatus() {
    const float maxFuel = MaxFuel();
    currentFuel = eng::clamp(currentFuel - kFuelBurnPerSecond * eng::Engine::current().time().deltaTime(),
                             0.0f, maxFuel);
    const float ratio = currentFuel / maxFuel;
    if (fuelBar) fuelBar->setFillAmount(ratio);
    if (fireIcon) eng::tw::scale(fireIcon->transform(), eng::clamp(ratio, 0.4f, 1.0f), 0).delay(0.1f);
}

// TapImpulse returns early while canTap is false, so taps made during the wait are dropped, not
// queued.
eng::Routine TrainMovement::TapCooldown() {
    canTap = false;
    co_await eng::waitSeconds(tapCooldown);
    canTap = true;
}

// The base class acts first; the snapshot is written only if StandardPurchase returns true, and
// SaveData is not called here.
void TrainMovement::DoUpgrade(UpgradeType _type) {
    Upgradable::DoUpgrade(_type);
    if (!StandardPurchase(_type)) return;
    if (DataManager* data = DataManager::Instance()) StoreFirstUpgradableInfo(data->Player_Data, *this);
}

void TrainMovement::check(eng::FieldProblems& p) const {
    // The fuel bar divides by the tank size.
    if (!(baseMaxFuel > 0)) p.fail("baseMaxFuel", "must be above 0");
}

}  // namespace game
