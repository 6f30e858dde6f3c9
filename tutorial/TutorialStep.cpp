/*
 * Walks a lesson through its sub-steps by index. StartStep rewinds, ChangeStep advances, and
 * EnterSubStep applies a sub-step's settings to the camera, presenter, finger, HUD and time scale.
 * Camera and presenter answer later through callbacks that carry the index they were made for, and
 * Current turns away those that come too late. doingAnimation blocks taps until the answer is in.
 * Past the last sub-step, FinishStep1 has the manager record the lesson and FinishStep2 switches
 * the object off.
 */
#include "tutorial/TutorialStep.h"

#include "core/TutorialHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "tutorial/TutorialManager.h"
#include "ui/CanvasManager.h"
#include "widgets/CameraController.h"
#include "widgets/MainCharacterManager.h"

namespace game {

float TutorialStep::OriginalTimeToWait() const {
    const TutorialManager* m = manager.get();
    return m ? m->timeToWaitBeforeSkip : 1.0f;
}

void TutorialStep::StartStep() {
    manager = TutorialManager::Instance();
    cameraController = CameraController::Instance();
    // One before the first, so the increment in ChangeStep lands on 0.
    currentStepIndex = -1;
    currentSubStep = nullptr;
    started = true;
    // Only the first sub-step arms the wait; if it cannot be tapped away, later ones accept taps
    // without it.
    if (!tutorialSubSteps.empty() && tutorialSubSteps.front().canTapToGoNextStep) {
        currentTimeToWait = OriginalTimeToWait();
        startRoutine(Guard());
    } else {
        currentTimeToWait = 0;
    }
    // started has to be true by now, or this call would return without entering anything.
    ChangeStep();
}

// Real time, so a step that pauses the game still lets its first tap through after the second is up.
eng::Routine TutorialStep::Guard() {
    // Ends once the value drops below 0, while TryTap already accepts 0. With 1 s and frames of
    // 0.25 s, taps count from the fourth frame on.
    while (currentTimeToWait >= 0) {
        co_await eng::nextFrame();
        currentTimeToWait -= eng::Engine::current().time().unscaledDeltaTime();
    }
}

void TutorialStep::ChangeStep() {
    if (!started) return;
    // The size is cast to int before subtracting, since an unsigned 0 - 1 would wrap. With three
    // sub-steps index 2 finishes the lesson; with none, -1 >= -1 finishes it at once.
    if (currentStepIndex >= int(tutorialSubSteps.size()) - 1) {
        FinishStep1();
        return;
    }
    // Reads the sub-step being left, so it has to come before the index and pointer move on.
    if (currentSubStep && currentSubStep->dialogueBoxSetup.hideBeforeNextStep)
        if (MainCharacterManager* presenters = MainCharacterManager::Instance()) presenters->Hide();
    ++currentStepIndex;
    // Points into the vector, so tutorialSubSteps must not be resized while the lesson runs.
    currentSubStep = &tutorialSubSteps[size_t(currentStepIndex)];
    EnterSubStep();
}

void TutorialStep::FinishStep1() {
    if (TutorialManager* m = manager.get()) m->CompleteStep(stepName);
    // Ends the step even when there is no manager or CompleteStep turned the call down. After a
    // normal completion it finds everything already reset.
    FinishStep2();
}

void TutorialStep::FinishStep2() {
    started = false;
    currentSubStep = nullptr;
    if (object().activeSelf()) object().setActive(false);
}

void TutorialStep::EnterSubStep() {
    const TutorialSubStep& sub = *currentSubStep;
    const int at = currentStepIndex;
    const DialogueSetup& dialogue = sub.dialogueBoxSetup;
    const CameraSetup& cam = sub.cameraSetup;
    TutorialManager* m = manager.get();
    MainCharacterManager* presenters = MainCharacterManager::Instance();
    mainCharacter = presenters ? presenters->GetCharacter(dialogue.characterEmphasis) : nullptr;
    if (m) m->preventClickThroughUI = sub.preventClickThroughUI;
    if (eng::SceneObject* hint = m ? m->tapHint.get() : nullptr) hint->setActive(sub.canTapToGoNextStep);
    TutorialHooks::preventClickThroughUI = sub.preventClickThroughUI;
    TutorialHooks::canUseCameraFocus = sub.canUseCameraFocus;
    TutorialHooks::currentSubStepShowsFinger = sub.fingerSetup.showFinger;
    // Set before the camera and presenter are started, because their callbacks clear it.
    doingAnimation = true;
    // Written for each sub-step, so one that does not pause also resumes the game after one that
    // did.
    eng::Engine::current().time().setTimeScale(sub.pauseGame ? 0.0f : 1.0f);

    // The callbacks hold a reference instead of this, as the step may be gone when the animation
    // ends.
    const eng::Ref<TutorialStep> self(this);
    if (cam.focusOnProduction) CanvasManager::FocusOnProduction();
    eng::Transform* target = cam.objectTransform.get();
    CameraController* camera = cameraController.get();
    // Only one branch reports back. With a camera move or zoom the presenter waits for
    // AfterCamera; otherwise it enters right away.
    if (target && camera) {
        camera->CenterAtTutorial(target->position(), cam.centerAtTop, cam.offsetY, cam.delay, cam.duration,
                                 [self, at] {
                                     if (TutorialStep* s = self.get()) s->AfterCamera(at);
                                 });
        // No callback here, because the move beside it already reports the end and a second report
        // could advance twice.
        if (cam.zoom > 0) camera->Zoom(cam.zoom, cam.duration, cam.delay);
    } else if (cam.zoom > 0 && camera) {
        camera->Zoom(cam.zoom, cam.duration, cam.delay, [self, at] {
            if (TutorialStep* s = self.get()) s->AfterCamera(at);
        });
    } else if (dialogue.showDialogueBox) {
        ShowPresenter(at);
    }
    // Without a camera move or a presenter the sub-step waits to be moved on from outside.

    if (cam.focusOnPool)
        CanvasManager::FocusOnPool(true, [self, at, next = cam.callNextStepAfterAnimation] {
            TutorialStep* s = self.get();
            if (s && next && s->Current(at)) s->ChangeStep();
        });

    // A world target wins over a UI rectangle when both are set.
    const FingerSetup& hand = sub.fingerSetup;
    if (m) {
        if (!hand.showFinger)
            m->HideFinger();
        else if (eng::Transform* world = hand.transformToPoint.get())
            m->ShowFinger(*world, hand.offset.x, hand.offset.y);
        else if (eng::RectTransform* rect = hand.rectToPoint.get())
            m->ShowFinger(hand.showTapText, *rect, hand.offset.x, hand.offset.y);
        m->ToggleInteraction(sub.uIObjects.showUpgrades);
        if (sub.focusOnFuel) m->FadeScreen(TutorialManager::kDimAlpha);
    }
    if (CanvasManager* hud = CanvasManager::Instance())
        if (eng::SceneObject* play = hud->playButton.get()) play->setActive(sub.uIObjects.showPlayButton);
    if (sub.activateMergeTutorial && m) m->MergeAnimation(true);
}

void TutorialStep::ShowPresenter(int subStep) {
    const DialogueSetup& dialogue = currentSubStep->dialogueBoxSetup;
    const eng::Ref<TutorialStep> self(this);
    auto shown = [self, subStep] {
        // A presenter that arrives after its sub-step was left must not unlock taps for the next
        // one.
        if (TutorialStep* s = self.get(); s && s->Current(subStep)) s->doingAnimation = false;
    };
    MainCharacter* presenter = mainCharacter.get();
    if (!presenter) {
        // A lesson whose presenter is missing still goes on: the player can tap through it.
        if (!presenterMissingLogged_)
            eng::Log::warning("Tutorial step " + std::string(TutorialStepNameText(stepName)) +
                              ": no presenter for " + std::string(eng::enumName(dialogue.characterEmphasis)) +
                              "; going on without one");
        presenterMissingLogged_ = true;
        shown();
        return;
    }
    presenter->Show(dialogue, dialogue.highlighterSetup, dialogue.concierge, 0, shown);
}

void TutorialStep::AfterCamera(int subStep) {
    if (!Current(subStep)) return;
    if (currentSubStep->dialogueBoxSetup.showDialogueBox)
        ShowPresenter(subStep);
    else
        doingAnimation = false;
    // Moving on makes a presenter callback started just above stale, and Current then ignores it.
    if (currentSubStep->cameraSetup.callNextStepAfterAnimation) ChangeStep();
}

bool TutorialStep::TryTap() {
    const long long frame = eng::Engine::current().time().frameCount();
    // The same touch can arrive through onUpdate and through the manager's TapToContinue; the
    // frame number lets it advance one sub-step, not two.
    if (!started || !currentSubStep || frame == lastTapFrame_) return false;
    if (currentTimeToWait > 0 || CanvasManager::levelEndScreenOpen) return false;
    if (!currentSubStep->canTapToGoNextStep || doingAnimation) return false;
    // Stored only for accepted taps, and before ChangeStep, so a repeat within the same frame is
    // already refused.
    lastTapFrame_ = frame;
    ChangeStep();
    return true;
}

void TutorialStep::onUpdate() {
    const eng::Input* input = eng::Engine::current().findSystem<eng::Input>();
    if (input && input->pointerDown()) TryTap();
}

}  // namespace game
