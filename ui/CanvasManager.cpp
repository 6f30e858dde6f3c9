/*
 * Drives the main screen: its readouts, the Play sequence and the moves between the train, pool
 * and production views. Events refresh the money and mafia figures, while onUpdate refreshes the
 * Play button, tap power and earnings. The view is held in two flags, isFocusOnPool in GameManager
 * and focusOnProduction here, and both must change along with the camera and panels. PlayButton
 * sets buttonPlayHit before it tells the lessons and the train, because other methods test that
 * flag. A countdown asked for through OnStartCountdown runs the callback it was given at "GO!".
 */
#include "ui/CanvasManager.h"

#include "production/ProductionManager.h"

#include <utility>

#include "core/AnalyticsEvents.h"
#include "core/ConsumableManager.h"
#include "core/Cues.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/NumberFormatter.h"
#include "core/TutorialHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/platform/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "merge/ItemButton.h"
#include "merge/ItemsManager.h"
#include "merge/Pool.h"
#include "merge/StackManager.h"
#include "production/ProductionManager.h"
#include "production/ProductionTypes.h"
#include "production/WorkSpotKinds.h"
#include "train/LevelController.h"
#include "train/UI_TrainController.h"
#include "widgets/CameraController.h"

namespace game {

namespace {
constexpr float kMoneyFontSize = 40;
constexpr float kNumberPopSeconds = 0.3f;
constexpr float kNumberFadeDelay = 0.2f;
constexpr float kCountdownOutSeconds = 0.3f;
constexpr float kHideControlsSeconds = 0.2f;
constexpr float kTrainInfosSeconds = 0.1f;
constexpr float kDiamondScale = 1.5f;
constexpr float kDiamondSeconds = 0.15f;

std::string money(float amount, float fontSize) {
    return NumberFormatter::Format(amount, NumberFormat::Value, false, fontSize);
}
}  // namespace

void CanvasManager::onCreate() {
    moneyChanged_ = ConsumableManager::OnValueChanged.subscribe([this] { UpdateMoneyText(); });
    // The gang grows with every negotiation table set up or upgraded underground.
    mafiaChanged_ = ProductionHooks::MafiaFiguresChanged.subscribe([this] { UpdateMafiaInfos(); });
    // The event brings its own continuation, which Countdown holds until "GO!".
    countdown_ = UI_TrainController::OnStartCountdown.subscribe(
        [this](std::function<void()> go) { TimeCount(std::move(go)); });
    // A bought item is seen landing: the camera comes to the pool, and the switch shows the way back.
    buyClicked_ = ItemButton::OnBuyClicked.subscribe([this] {
        const GameManager* gm = GameManager::Instance();
        // Already at the pool, or with focusing barred, there is nothing to move and the icon must
        // stay as it is.
        if (!gm || gm->isFocusOnPool || !gm->canFocus) return;
        if (switchButtonIcon) switchButtonIcon->sprite = arrowUp.name;
        FocusOnPool(true);
    });
    cue_ = Cues::OnCue.subscribe([this](std::string_view name) {
        if (name == "Tap") PulseTapPower();
    });
}

// The tap-power readout swells for a moment with every tap that pushes the train.
void CanvasManager::PulseTapPower() {
    eng::Text* label = tapPowerText.get();
    if (!label) return;
    // The running punch is ended and the scale set back to one first, so quick taps each swell
    // from the same size instead of building on a half-finished one.
    tapPulse_.kill(true);
    label->transform().setLocalScale(eng::Vec3::one());
    tapPulse_ = eng::tw::punchScale(label->transform(), {0.35f, 0.35f, 0}, 0.25f, 4);
}

// The handlers capture this and the events are static, so a subscription that outlived the object
// would call into a destroyed one.
void CanvasManager::onDestroy() {
    moneyChanged_.reset();
    mafiaChanged_.reset();
    countdown_.reset();
    buyClicked_.reset();
    cue_.reset();
    Singleton::onDestroy();
}

// The events report only changes, so the first figures have to be written here.
void CanvasManager::onStart() {
    UpdateMoneyText();
    UpdateMafiaInfos();
}

void CanvasManager::onUpdate() {
    const GameManager* gm = GameManager::Instance();
    if (eng::SceneObject* play = playButton.get()) {
        // Outside the run the button is offered, unless a tutorial step runs: then the step decides.
        if (gm && gm->buttonPlayHit) {
            if (play->activeSelf()) play->setActive(false);
        } else if (!TutorialHooks::IsDuringTutorial() && !play->activeSelf()) {
            play->setActive(true);
        }
    }
    const ItemsManager* items = ItemsManager::Instance();
    // Shown with one decimal: an Engine total of 12 with a div of 0.5 reads "+ 6.0". Without an
    // ItemsManager it reads zero.
    if (tapPowerText) tapPowerText->text = "+ " + eng::fixed(items ? items->Engine() * items->div : 0, 1);
    if (earningsPercetageText)
        earningsPercetageText->text =
            "+" + eng::defaultText(items ? items->GetUpgradeValue(Category::Earnings) : 0.0f) + "%";
}

void CanvasManager::UpdateMoneyText() {
    ConsumableManager* currencies = ConsumableManager::Instance();
    if (!currencies) return;
    const float clean = currencies->cleanMoney.value;
    if (cleanMoneyText) cleanMoneyText->text = money(clean, kMoneyFontSize);
    if (dirtyMoneyText) dirtyMoneyText->text = money(currencies->dirtyMoney.value, kMoneyFontSize);
    // These signs show clean money only, and pass 0 as the font size where the two main readouts
    // pass 40.
    for (const eng::Ref<eng::Text>& sign : moneyDisplayTexts)
        if (eng::Text* t = sign.get()) t->text = money(clean, 0);
}

void CanvasManager::UpdateMafiaInfos() {
    const ConsumableManager* currencies = ConsumableManager::Instance();
    if (dirtyMoneyRateText && currencies)
        dirtyMoneyRateText->text = "+ " + money(currencies->DirtyMoneyTotalRate(), 0) + " / s";
    if (mafiaGuysText) mafiaGuysText->text = eng::defaultText(NegotiationSpot::totalMafiaPopulation);
}

// Only ever turns to the showing side: a call with false returns without touching the group.
// Hiding is done in Switch, which sets alpha to 0 itself.
void CanvasManager::ActiveMafiaInfos(bool _active) {
    if (!_active || !mafiaInfosGroup) return;
    const DataManager* data = DataManager::Instance();
    // Even when asked to show, the figures stay invisible until the Removed step is over, either
    // in this session's hooks or in the saved record.
    const bool removed = ProductionHooks::StepIsRemoved() || (data && data->HasCompletedTutorial(TutorialStepName::Removed));
    mafiaInfosGroup->alpha = removed ? 1.0f : 0.0f;
}

void CanvasManager::ToggleTrainInfos(bool _active) {
    if (trainInfos) eng::tw::fade(*trainInfos, _active ? 1.0f : 0.0f, kTrainInfosSeconds);
}

void CanvasManager::ActivateDiamondAnimation() {
    if (!diamondIcon) return;
    eng::Transform& t = diamondIcon->transform();
    eng::tw::killTweensOf(t);
    // Two yoyo loops make one swell: 0.15 s up to 1.5 and 0.15 s back, 0.3 s in all.
    eng::tw::scale(t, kDiamondScale, kDiamondSeconds).loops(2, eng::LoopType::Yoyo);
}

void CanvasManager::PlayButton() {
    GameManager* gm = GameManager::Instance();
    // A second press would start a second countdown and pile the pool twice.
    if (!gm || gm->buttonPlayHit) return;
    const DataManager* data = DataManager::Instance();
    const LevelController* level = LevelController::Instance();
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance(); analytics && level) {
        // Playing the level that was last failed again is a retry.
        const bool retry = data && data->Player_Data.previousLevelPlayed == level->currentLevel;
        // The level is reported one higher than it is stored, so 0 goes out as 1.
        analytics->FireVeltoProgressionAnalyticsEvent(retry ? AnalyticType::Retry : AnalyticType::Start,
                                                      level->currentLevel + 1, "Level",
                                                      level->currentLevel + 1);
    }
    gm->buttonPlayHit = true;
    // The lessons hear of Play once it counts as pressed, so a lesson that ends here cannot bring the buy
    // panel or Play back for the run.
    if (TutorialHooks::currentStep == TutorialStepName::FirstTry) TutorialHooks::ChangeStep();
    if (TutorialHooks::currentStep == TutorialStepName::SecondTry)
        TutorialHooks::CompleteStep(TutorialStepName::SecondTry);
    // Pressing Play makes these two buying lessons pointless, so they are dropped whether or not
    // they were reached.
    TutorialHooks::RemoveStep(TutorialStepName::BuyEnginePart);
    TutorialHooks::RemoveStep(TutorialStepName::BuyTicket);
    TutorialHooks::PlayPressed();
    if (UI_TrainController* train = UI_TrainController::Instance()) train->StartGame();
    if (playButton) playButton->setActive(false);
    if (eng::Button* button = switchButton.get()) {
        // Input is cut at once and the shrinking is only for show; otherwise the button could
        // still be pressed during those 0.2 s.
        button->interactable = false;
        eng::tw::scale(button->transform(), 0.0f, kHideControlsSeconds);
    }
    if (eng::CanvasGroup* group = buyButtonsGroup.get()) {
        eng::tw::fade(*group, 0, kHideControlsSeconds);
        // The fading panel must neither take a purchase nor swallow taps meant for the train
        // behind it.
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    if (CameraController* camera = CameraController::Instance()) camera->InitialPos();
    StackManager* stacks = StackManager::Instance();
    const ItemsManager* items = ItemsManager::Instance();
    // Hands the items now in the scene to the stack. The buttonPlayHit test at the top keeps this
    // to once per run.
    if (stacks && items) stacks->Pile(items->itemsInScene);
}

// Steps through the views in a circle: from the train to the pool, from the pool to production,
// and from production back to the train. If production cannot be entered, it goes back and forth
// between train and pool.
void CanvasManager::Switch() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const bool atPool = gm->isFocusOnPool;
    CameraController* camera = CameraController::Instance();
    // Tested first because OpenProductionView clears isFocusOnPool, so the pool flag alone cannot
    // tell production from the train view.
    if (focusOnProduction) {
        focusOnProduction = false;
        if (ProductionManager* production = ProductionManager::Instance()) production->ShowView(false);
        // The underground's figures belong to the production view.
        if (eng::CanvasGroup* mafia = mafiaInfosGroup.get()) mafia->alpha = 0;
        ShowBuyPanel(true);
        if (switchButtonIcon) switchButtonIcon->sprite = arrowUp.name;
        if (camera) camera->InitialPos();
        return;
    }
    ProductionManager* production = ProductionManager::Instance();
    // Needs a camera, a vantage point and leave to focus; if one is lacking, the code below
    // returns to the train view instead.
    if (atPool && camera && production && production->viewPoint && gm->canFocus) {
        // The production world is watched from its own vantage point, set in its scene file.
        const eng::Transform& view = *production->viewPoint;
        OpenProductionView();
        // An earlier camera move still under way would pull against the two tweens started here.
        eng::tw::killTweensOf(camera->transform());
        eng::tw::move(camera->transform(), view.position(), kProductionMoveSeconds);
        eng::tw::localRotate(camera->transform(), view.eulerAngles(), kProductionMoveSeconds);
        return;
    }
    // The icon is for the view being entered: leaving the pool sets the down arrow, going to it
    // sets the up arrow.
    if (switchButtonIcon) switchButtonIcon->sprite = atPool ? arrowDown.name : arrowUp.name;
    FocusOnPool(!atPool);
}

// Switches the state and the panels but does not move the camera to viewPoint; of the two ways
// into the view, only Switch does that. It does nothing if the view is already open, focusing is
// barred or Play has been pressed.
void CanvasManager::FocusOnProduction() {
    CanvasManager* hud = Instance();
    GameManager* gm = GameManager::Instance();
    ProductionManager* production = ProductionManager::Instance();
    if (!hud || !gm || !production || hud->focusOnProduction || !gm->canFocus || gm->buttonPlayHit) return;
    hud->OpenProductionView();
}

void CanvasManager::OpenProductionView() {
    focusOnProduction = true;
    // Keeps the two view flags from being set together, which would make the next Switch and the
    // buy-click handler misjudge where the player is.
    if (GameManager* gm = GameManager::Instance()) gm->isFocusOnPool = false;
    // Following the train would drag the camera away from the production view.
    if (CameraController* camera = CameraController::Instance()) camera->cameraShouldFollow = false;
    if (ProductionManager* production = ProductionManager::Instance()) production->ShowView(true);
    ActiveMafiaInfos(true);
    ShowBuyPanel(false);
}

void CanvasManager::ShowBuyPanel(bool shown) {
    // The pool's buy panel belongs to the pool: in the production view it would sit under the tab strip.
    // Switched off rather than faded, so whatever a lesson set on its group is there again on the way back.
    if (eng::CanvasGroup* group = buyButtonsGroup.get()) group->object().setActive(shown);
}

// onComplete is handed to the camera's move to the pool and nowhere else. It is not called on the
// early returns or when leaving the pool, so a caller must not depend on it in those cases.
void CanvasManager::FocusOnPool(bool focus, std::function<void()> onComplete) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    CameraController* camera = CameraController::Instance();
    if (focus) {
        // Once the run has started the camera stays with the train.
        if (gm->isFocusOnPool || !gm->canFocus) return;
        // Set before the camera and the pool are looked up, so the view counts as the pool even
        // when there is nothing to move.
        gm->isFocusOnPool = true;
        const Pool* pool = Pool::Instance();
        if (!camera || !pool || !pool->pointToFocus) return;
        camera->CenterAtOrPlacedView(pool->pointToFocus->position(), true, 0, std::move(onComplete));
        camera->Zoom(kPoolZoom, kPoolZoomSeconds, 0);
    } else {
        if (!gm->isFocusOnPool) return;
        gm->isFocusOnPool = false;
        if (camera) camera->InitialPos();
    }
}

void CanvasManager::TimeCount(std::function<void()> onComplete) {
    startRoutine(Countdown(std::move(onComplete)));
}

// Shows 3, 2, 1 and "GO!" one kCountdownStep apart. The callback therefore runs three steps after
// the start, and the label is cleared one step after that.
eng::Routine CanvasManager::Countdown(std::function<void()> onComplete) {
    if (timeCountText) timeCountText->object().setActive(true);
    TimeCountSetup("3");
    co_await eng::waitSeconds(kCountdownStep);
    TimeCountSetup("2");
    // Covers a FirstTry lesson still current at this beat: it moves on and the finger is shown at
    // the shop.
    if (TutorialHooks::currentStep == TutorialStepName::FirstTry) {
        TutorialHooks::ChangeStep();
        TutorialHooks::ShowFingerAtShop();
    }
    co_await eng::waitSeconds(kCountdownStep);
    TimeCountSetup("1");
    // From here the pool's items ride on the train: nothing may knock them about.
    if (ItemsManager* items = ItemsManager::Instance()) items->ChangePhysics();
    co_await eng::waitSeconds(kCountdownStep);
    TimeCountSetup("GO!");
    // Run together with the word and not after it, so "GO!" is still on screen while the
    // callback's work begins.
    if (onComplete) onComplete();
    co_await eng::waitSeconds(kCountdownStep);
    if (eng::Text* label = timeCountText.get()) {
        eng::tw::scale(label->transform(), 0.0f, kCountdownOutSeconds);
        eng::tw::fade(*label, 0, kCountdownOutSeconds);
    }
}

void CanvasManager::TimeCountSetup(const std::string& _number) {
    eng::Text* label = timeCountText.get();
    if (!label) return;
    eng::Transform& t = label->transform();
    // The previous number's pop-out may still have a frame to go; it must not fight this one.
    eng::tw::killTweensOf(t);
    // Scaling is tweened on the transform and fading on the text, so both have to be cleared.
    eng::tw::killTweensOf(*label);
    label->text = _number;
    Cues::Raise(_number == "GO!" ? "CountdownGo" : "CountdownBeat");
    const int tilt = eng::Engine::current().random().range(10, -10);
    t.setLocalEulerAngles({0, 0, static_cast<float>(tilt)});
    eng::tw::scale(t, 1.0f, kNumberPopSeconds);
    eng::Ref<eng::Text> ref(label);
    // The number grows for 0.3 s, and its fade-in runs from 0.2 s to 0.5 s. Only then do the
    // shrink and fade-out start, ending at 0.8 s. A shorter kCountdownStep would cut that ending
    // off, since the next number kills these tweens.
    eng::tw::fade(*label, 1, kNumberPopSeconds).delay(kNumberFadeDelay).onComplete([ref] {
        eng::Text* text = ref.get();
        // The label may have been destroyed while the fade was running, so the reference is tested
        // before use.
        if (!text) return;
        eng::tw::scale(text->transform(), 0.0f, kNumberPopSeconds);
        eng::tw::fade(*text, 0, kNumberPopSeconds);
    });
}

}  // namespace game
