// TutorialManager: which lessons are pending, which one plays, and which are done. Steps are added,
// completed and removed as the player buys, merges and presses Play (through core's TutorialHooks and the
// production layer's ProductionHooks); the one with the smallest index starts once the start gate has
// opened; a completed step is recorded by name in the saved record and never plays again.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/TutorialStepName.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace game {

class Finger;
class MergeFinger;
class TutorialStep;

class TutorialManager : public Singleton<TutorialManager> {
public:
    static constexpr float kGateWait = 0.1f;
    static constexpr float kPanelFadeSeconds = 0.4f;
    static constexpr float kDimFadeSeconds = 0.2f;
    static constexpr float kDimAlpha = 0.8f;
    static constexpr float kShopFingerOffsetY = 600;

    eng::Ref<Finger> finger;
    eng::Ref<MergeFinger> mergeFinger;
    std::vector<std::string> nextSteps;  // pending names, in the order added; no name twice
    eng::Ref<TutorialStep> currentStep;
    bool canShowTutorial = true;  // the start gate
    bool loaded = false;          // the gate has opened
    bool doingStep = false;
    bool preventClickThroughUI = false;
    float timeToWaitBeforeSkip = 1;
    eng::Ref<eng::CanvasGroup> fadeForTutorial;  // full-screen dimming
    eng::Ref<eng::Transform> steps;              // the step objects are its children
    eng::Ref<eng::SceneObject> tapHint;          // shown while a tap moves the lesson on
    std::vector<eng::Ref<TutorialStep>> tutorialSteps;

    TutorialStepName currentStepName() const;
    bool IsDuringTutorial() const { return bool(currentStep); }

    void AddStep(TutorialStepName tutorialStep);
    void RemoveStep(TutorialStepName tutorialStep);
    void CompleteStep(TutorialStepName tutorialStep);
    void CompleteCurrentStep();

    void ShowFinger(bool showTapText, eng::RectTransform& rect, float x, float y);
    void ShowFinger(eng::Transform& target, float x, float y);
    void HideFinger();
    void ToggleInteraction(bool isActive);
    void ToggleTutorialTrigger(bool isActive);
    void MergeAnimation(bool active);
    void StartTutorial();
    void ActivateTutorial();
    // The dimming image fades to alpha over 0.2 s of real time.
    void FadeScreen(float alpha);
    // The presenter's tap button: the same tap a touch makes.
    void TapToContinue();

    // The step objects, in child order of `steps`.
    void CollectSteps();
    // Every step name that can be added, in enumeration order.
    static const std::vector<TutorialStepName>& AddableSteps();
    // What is wrong with the step objects under `steps`: an addable name with no object or with more than
    // one. Empty when the content is sound; the scene refuses to load otherwise.
    std::vector<std::string> ContentProblems() const;

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("finger", finger);
        v("mergeFinger", mergeFinger);
        v("canShowTutorial", canShowTutorial);
        v("timeToWaitBeforeSkip", timeToWaitBeforeSkip, eng::AtLeast{0});
        v("fadeForTutorial", fadeForTutorial);
        v("steps", steps, eng::NotEmpty{});
        v("tapHint", tapHint);
    }

private:
    eng::Routine Gate();
    void ChooseNextStep();
    TutorialStep* StepObject(std::string_view name) const;
    void PublishCurrentStep();
    void RefreshBuyButtons();
    void SetTimeScale(float scale);

    eng::TweenHandle tween;
    std::set<std::string> reportedMissing_;  // pending names without an object, logged once each
    std::vector<eng::Subscription> hooks_;
};

}  // namespace game
