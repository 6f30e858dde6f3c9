/*
 * Keeps the pending lesson names and plays one lesson at a time. Hook events queue, drop or
 * complete names, and onUpdate picks the next one once Gate has set loaded and no lesson is
 * running. The chosen TutorialStep walks its own sub-steps and reports back through CompleteStep,
 * which writes the record and frees the slot. The hook namespaces hold copies of the current step
 * that must be republished whenever currentStep changes. onCreate has to run before StartTutorial
 * is of use, because it collects the step objects.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <climits>
#include <map>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/TutorialHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "merge/ItemButton.h"
#include "merge/MergeFinger.h"
#include "merge/Shop.h"
#include "production/ProductionTypes.h"
#include "tutorial/TutorialStep.h"
#include "ui/CanvasManager.h"
#include "ui/PrestigeSystem.h"
#include "widgets/Finger.h"
#include "widgets/MainCharacterManager.h"

namespace game {

namespace {
// One less than the number of addable steps, since those leave out value 0. With 12 names, 11 can
// be added and 10 completed ones end the tutorial.
constexpr int kStepsThatEndTheTutorial = kTutorialStepNameCount - 2;

DataManager* record() {
    return DataManager::Instance();
}

// Without a DataManager each step reads as not completed, so AddStep still queues it.
bool completed(TutorialStepName s) {
    const DataManager* data = record();
    return data && data->HasCompletedTutorial(s);
}
}  // namespace

const std::vector<TutorialStepName>& TutorialManager::AddableSteps() {
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const std::vector<TutorialStepName> all = [] {
        std::vector<TutorialStepName> out;
        for (int i = 1; i < kTutorialStepNameCount; ++i) out.push_back(static_cast<TutorialStepName>(i));
        return out;
    }();
    return all;
}

std::vector<std::string> TutorialManager::ContentProblems() const {
    std::map<TutorialStepName, int> count;
    for (const eng::Ref<TutorialStep>& ref : tutorialSteps)
        if (const TutorialStep* s = ref.get()) ++count[s->stepName];
    std::vector<std::string> problems;
    const std::string where = "TutorialManager on '" + object().name() + "': ";
    for (TutorialStepName s : AddableSteps()) {
        // Indexing the map creates a 0 for a name no step object carries, so absent and duplicated
        // steps both fail the same test.
        const int n = count[s];
        if (n != 1)
            problems.push_back(where + "step " + std::string(TutorialStepNameText(s)) +
                               (n == 0
                                    ? " has no step object among the children of 'steps'"
                                    : " has " + std::to_string(n) + " step objects; it needs exactly one"));
    }
    return problems;
}

void TutorialManager::CollectSteps() {
    // Emptied first so that a second call rebuilds the list instead of doubling it. Direct
    // children without a TutorialStep are passed over, and deeper descendants are not searched.
    tutorialSteps.clear();
    if (eng::Transform* parent = steps.get())
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (TutorialStep* s = parent->child(i).object().getComponent<TutorialStep>())
                tutorialSteps.push_back(s);
}

void TutorialManager::onCreate() {
    CollectSteps();
    // Tested once, here. With the hooks disabled the start event is not listened to, so that event
    // queues nothing and opens no gate, while the other subscriptions are still made.
    if (TutorialHooks::enabled)
        hooks_.push_back(DataManager::TutorialStart.subscribe([this] { StartTutorial(); }));
    hooks_.push_back(TutorialHooks::AddStep.subscribe([this](TutorialStepName s) { AddStep(s); }));
    hooks_.push_back(TutorialHooks::RemoveStep.subscribe([this](TutorialStepName s) { RemoveStep(s); }));
    hooks_.push_back(TutorialHooks::CompleteStep.subscribe([this](TutorialStepName s) { CompleteStep(s); }));
    // The step is looked up when the event fires, not when it is subscribed; with no lesson
    // running the event does nothing.
    hooks_.push_back(TutorialHooks::ChangeStep.subscribe([this] {
        if (TutorialStep* s = currentStep.get()) s->ChangeStep();
    }));
    hooks_.push_back(TutorialHooks::HideFinger.subscribe([this] { HideFinger(); }));
    hooks_.push_back(TutorialHooks::MergeAnimation.subscribe([this](bool on) { MergeAnimation(on); }));
    hooks_.push_back(TutorialHooks::ShowFingerAtShop.subscribe([this] {
        if (const Shop* shop = Shop::Instance(); shop && shop->rectTransform)
            ShowFinger(true, *shop->rectTransform, 0, kShopFingerOffsetY);
    }));
    hooks_.push_back(
        TutorialHooks::ToggleTutorialTrigger.subscribe([this](bool on) { ToggleTutorialTrigger(on); }));
    hooks_.push_back(TutorialHooks::PlayPressed.subscribe([this] {
        // Whatever a running step paused, the countdown Play starts runs on game time.
        if (IsDuringTutorial()) SetTimeScale(1);
    }));
    // The production layer's own seam, under its own names.
    hooks_.push_back(ProductionHooks::AddStep.subscribe([this](TutorialStepName s) { AddStep(s); }));
    hooks_.push_back(ProductionHooks::RemoveStep.subscribe([this](TutorialStepName s) { RemoveStep(s); }));
    hooks_.push_back(
        ProductionHooks::CompleteStep.subscribe([this](TutorialStepName s) { CompleteStep(s); }));
    hooks_.push_back(ProductionHooks::ChangeStep.subscribe([this] {
        if (TutorialStep* s = currentStep.get()) s->ChangeStep();
    }));
    // The hook values are static and can carry over from an earlier scene, so they are brought in
    // line with this manager at once.
    PublishCurrentStep();
}

void TutorialManager::onDestroy() {
    // The subscribed lambdas capture this, so they are let go before the rest of the teardown.
    hooks_.clear();
    TutorialHooks::currentStep = TutorialStepName::None;
    ProductionHooks::currentStep = TutorialStepName::None;
    ProductionHooks::tutorialRunning = false;
    Singleton::onDestroy();
}

TutorialStepName TutorialManager::currentStepName() const {
    const TutorialStep* s = currentStep.get();
    return s ? s->stepName : TutorialStepName::None;
}

void TutorialManager::PublishCurrentStep() {
    const TutorialStepName name = currentStepName();
    TutorialHooks::currentStep = name;
    ProductionHooks::currentStep = name;
    ProductionHooks::tutorialRunning = IsDuringTutorial();
    // Puts back what the last sub-step set: clicks pass through again and the camera may be
    // focused. While a lesson runs these flags belong to TutorialStep::EnterSubStep and are left
    // alone.
    if (!IsDuringTutorial()) {
        TutorialHooks::currentSubStepShowsFinger = false;
        TutorialHooks::preventClickThroughUI = preventClickThroughUI = false;
        TutorialHooks::canUseCameraFocus = true;
    }
}

// The buy buttons lock and unlock with the step; they are told now rather than at the next money tick.
void TutorialManager::RefreshBuyButtons() {
    for (ItemButton* b : world().findObjectsOfType<ItemButton>()) b->UpdateButtonInfos();
}

void TutorialManager::SetTimeScale(float scale) {
    eng::Engine::current().time().setTimeScale(scale);
}

void TutorialManager::AddStep(TutorialStepName tutorialStep) {
    // A recorded lesson is refused here, which lets StartTutorial queue its whole list on each
    // start and have the finished ones drop out.
    if (tutorialStep == TutorialStepName::None || completed(tutorialStep)) return;
    const std::string name(TutorialStepNameText(tutorialStep));
    // A running lesson keeps its name in nextSteps until RemoveStep, so adding it again while it
    // plays is ignored too.
    if (name.empty() || std::find(nextSteps.begin(), nextSteps.end(), name) != nextSteps.end()) return;
    nextSteps.push_back(name);
}

void TutorialManager::RemoveStep(TutorialStepName tutorialStep) {
    // For a lesson that is merely pending only the list changes. For the running one, the
    // presenter, shop panel and time scale are put back as well.
    if (IsDuringTutorial() && currentStepName() == tutorialStep) {
        doingStep = false;
        if (MainCharacterManager* presenters = MainCharacterManager::Instance()) presenters->Hide();
        ToggleInteraction(true);
        // A pausing sub-step must not leave the game frozen once its step is taken away.
        SetTimeScale(1);
    }
    const std::string_view name = TutorialStepNameText(tutorialStep);
    nextSteps.erase(std::remove(nextSteps.begin(), nextSteps.end(), name), nextSteps.end());
}

void TutorialManager::CompleteStep(TutorialStepName tutorialStep) {
    TutorialStep* step = currentStep.get();
    // Only the running lesson can be completed. An event naming another step, even a pending one,
    // is ignored.
    if (!step || step->stepName != tutorialStep) return;
    if (!completed(tutorialStep)) {
        // Recorded before the name leaves the list, so an AddStep arriving from here on is refused
        // by completed(). Without a DataManager the lesson still ends but leaves no record.
        if (DataManager* data = record()) data->CompleteTutorial(tutorialStep);
        // Must come while currentStep is still set, because RemoveStep compares against it to
        // decide whether to clean up after a running lesson.
        RemoveStep(tutorialStep);
        // The first gang client waits at the lift for this lesson.
        if (tutorialStep == TutorialStepName::Removed) ProductionHooks::SyncMafiaCustomer();
        // FinishStep2 rather than FinishStep1, which would call back into this method. When the
        // call came from FinishStep1 it runs a second time afterwards, with nothing left to
        // change.
        step->FinishStep2();
        // Reset before publishing, since PublishCurrentStep derives the name and the running flag
        // from currentStep.
        currentStep.reset();
        doingStep = false;
        PublishCurrentStep();
        RefreshBuyButtons();
    }
    HideFinger();
    if (MainCharacterManager* presenters = MainCharacterManager::Instance()) presenters->Hide();
    ToggleInteraction(true);
    SetTimeScale(1);
    // After the first try the finger leads the player to the shop and Play is not brought up here.
    // After other lessons Play is shown again, unless it was already pressed in this scene.
    if (tutorialStep == TutorialStepName::FirstTry) {
        if (const Shop* shop = Shop::Instance(); shop && shop->rectTransform)
            ShowFinger(true, *shop->rectTransform, 0, kShopFingerOffsetY);
    } else if (CanvasManager* hud = CanvasManager::Instance()) {
        const GameManager* gm = GameManager::Instance();
        if (eng::SceneObject* play = hud->playButton.get(); play && !(gm && gm->buttonPlayHit))
            play->setActive(true);
    }
    // Takes off the dimming a focusOnFuel sub-step put on; fading from 0 to 0 changes nothing for
    // the rest.
    FadeScreen(0);
}

void TutorialManager::CompleteCurrentStep() {
    // With no lesson running the name is None and CompleteStep returns at its first test.
    CompleteStep(currentStepName());
}

void TutorialManager::ShowFinger(bool showTapText, eng::RectTransform& rect, float x, float y) {
    Finger* hand = finger.get();
    if (!hand) return;
    hand->SetActive(true, showTapText, true);
    hand->PassRectTransform(rect, {x, y, 0});
}

void TutorialManager::ShowFinger(eng::Transform& target, float x, float y) {
    if (Finger* hand = finger.get()) hand->PassTransform(target, {x, y});
}

void TutorialManager::HideFinger() {
    Finger* hand = finger.get();
    if (!hand) return;
    hand->Hide();
    hand->SetActive(false, false, true);
}

void TutorialManager::ToggleInteraction(bool isActive) {
    // Stopped before the early returns, so an older fade cannot carry on against the state asked
    // for now.
    tween.kill();
    const Shop* shop = Shop::Instance();
    eng::CanvasGroup* group = shop ? shop->canvasGroup.get() : nullptr;
    if (!group) return;
    // Once Play is pressed the panel stays away for the rest of the scene, whatever a step wants.
    const GameManager* gm = GameManager::Instance();
    const bool show = isActive && !(gm && gm->buttonPlayHit);
    // A panel already hidden needs no new fade. A request to show it after Play was pressed does
    // not stop here: isActive is true and show is false, so it goes on to fade to 0.
    if (!show && !isActive && group->alpha == 0 && !group->blocksRaycasts) return;
    // Also ends fades on this group that were not started through the tween handle.
    eng::tw::killTweensOf(*group);
    // Runs on real time because a sub-step may have set the time scale to 0, which would otherwise
    // hold the fade.
    tween = eng::tw::fade(*group, show ? 1.0f : 0.0f, kPanelFadeSeconds).realtime().handle();
    // Input switches at once, not at the end of the fade, so a panel on its way out takes no more
    // clicks.
    group->blocksRaycasts = show;
    group->interactable = show;
}

void TutorialManager::ToggleTutorialTrigger(bool isActive) {
    // The after-ascension greeting has the last word on opening: while it shows, the lessons wait.
    if (isActive) {
        const ScreenAfterReset* greeting = ScreenAfterReset::Instance();
        if (greeting && greeting->isOpen) return;
    }
    // Gate reads this while it waits. Once loaded is set, closing the trigger does not hold back
    // later lessons.
    canShowTutorial = isActive;
}

void TutorialManager::MergeAnimation(bool active) {
    MergeFinger* hand = mergeFinger.get();
    if (!hand) return;
    if (active) {
        hand->MergeAnimation(false);
    } else {
        hand->Hide();
        hand->merging = false;
    }
}

void TutorialManager::FadeScreen(float alpha) {
    eng::CanvasGroup* dim = fadeForTutorial.get();
    if (!dim) return;
    // A fade still under way would pull alpha towards its own target, so it ends before the new
    // one starts.
    eng::tw::killTweensOf(*dim);
    eng::tw::fade(*dim, alpha, kDimFadeSeconds).realtime();
}

void TutorialManager::TapToContinue() {
    if (TutorialStep* s = currentStep.get(); s && doingStep) s->TryTap();
}

void TutorialManager::StartTutorial() {
    DataManager* data = record();
    if (!data) return;
    const PlayerData& saved = data->Player_Data;
    // Something in the record means a returning player; an empty record queues the introduction
    // and the first try.
    if (!saved.completedTutorials.empty()) {
        if (saved.firstTry) {
            // A run may have been made without the lesson being recorded. Recording it now keeps
            // it from playing after the fact.
            if (!completed(TutorialStepName::FirstTry)) data->CompleteTutorial(TutorialStepName::FirstTry);
            AddStep(TutorialStepName::EarningsXDistance);
            AddStep(TutorialStepName::BuyCoal);
            AddStep(TutorialStepName::Merge);
            AddStep(TutorialStepName::FuelExplanation);
            AddStep(TutorialStepName::SecondTry);
        } else {
            AddStep(TutorialStepName::FirstTry);
        }
    } else {
        AddStep(TutorialStepName::Indroduction);
        AddStep(TutorialStepName::FirstTry);
        if (const Shop* shop = Shop::Instance(); shop && shop->canvasGroup) {
            eng::CanvasGroup& group = *shop->canvasGroup;
            tween.kill();
            tween = eng::tw::fade(group, 0, kPanelFadeSeconds).ease(eng::Ease::OutBack).handle();
            // Clicks are cut off immediately, while the panel is still fading.
            group.blocksRaycasts = false;
            group.interactable = false;
        }
    }
    // Names repeat in the record when a step was completed twice; each counts once here.
    int done = 0;
    // Counts distinct steps, not record entries: a record of A, A, B gives 2.
    for (TutorialStepName s : AddableSteps()) done += completed(s) ? 1 : 0;
    if (done >= kStepsThatEndTheTutorial && !completed(TutorialStepName::Removed)) {
        // The pyramid lesson was crowded out; its record is what opens the underground, so the player gets it
        // without the lesson rather than a gang client waiting at the lift for good.
        data->CompleteTutorial(TutorialStepName::Removed);
    }
    // At the threshold or above, Gate is not started from here, so loaded is not set and queued
    // names stay unplayed.
    if (done < kStepsThatEndTheTutorial) {
        ActivateTutorial();
        // Until both of these lessons are done the camera is not sent to the pool from here.
        if (!(completed(TutorialStepName::Indroduction) && completed(TutorialStepName::EarningsXDistance)))
            return;
    }
    CanvasManager::FocusOnPool(true);
}

void TutorialManager::ActivateTutorial() {
    startRoutine(Gate());
}

eng::Routine TutorialManager::Gate() {
    // Both waits use real time, so a paused game cannot stall the start. With the trigger open
    // from the beginning, lessons become possible after about 0.2 s; a trigger closed during the
    // second wait is not looked at again.
    co_await eng::waitRealtime(kGateWait);
    while (!canShowTutorial) co_await eng::nextFrame();
    co_await eng::waitRealtime(kGateWait);
    loaded = true;
}

TutorialStep* TutorialManager::StepObject(std::string_view name) const {
    // Pending steps are kept as text, so the enum is converted for the comparison. Emptied
    // references are skipped and the first match wins.
    for (const eng::Ref<TutorialStep>& ref : tutorialSteps)
        if (TutorialStep* s = ref.get(); s && TutorialStepNameText(s->stepName) == name) return s;
    return nullptr;
}

void TutorialManager::ChooseNextStep() {
    if (currentStep) return;
    TutorialStep* chosen = nullptr;
    for (const std::string& name : nextSteps) {
        TutorialStep* s = StepObject(name);
        if (!s) {
            // Content without the step: the others still play.
            if (reportedMissing_.insert(name).second)
                eng::Log::warning("Tutorial step " + name + " has no step object; it is skipped");
            continue;
        }
        // The strict comparison leaves ties to the name added first: with indices 5, 2, 2 the
        // first 2 is chosen.
        if (!chosen || s->index < chosen->index) chosen = s;
    }
    if (!chosen) return;
    doingStep = true;
    // Set and published before StartStep, because a step can finish within that call and
    // CompleteStep acts only on the current one.
    currentStep = chosen;
    PublishCurrentStep();
    // Switched on before StartStep, which may start a routine on the step.
    chosen->object().setActive(true);
    chosen->StartStep();
    RefreshBuyButtons();
}

void TutorialManager::onUpdate() {
    if (!nextSteps.empty() && !doingStep && loaded) ChooseNextStep();
}

}  // namespace game
