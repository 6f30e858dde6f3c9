// TutorialHooks: what the pool, the train, the HUD and the presenters ask of the tutorial, which sits above
// them all. The tutorial manager subscribes to the events and keeps the plain values current; with no
// manager in the scene every call is a no-op and every value reads as "no step runs".
#pragma once

#include "core/TutorialStepName.h"
#include "engine/core/Event.h"
#include "engine/core/StaticState.h"

namespace game {

struct TutorialHooks {
    // Off for a session started with --no-tutorial: no step is ever queued and the record is left alone.
    static inline bool enabled = true;
    static inline TutorialStepName currentStep = TutorialStepName::None;
    static inline bool currentSubStepShowsFinger = false;  // the presenter leaves the hand up then
    static inline bool preventClickThroughUI = false;
    static inline bool canUseCameraFocus = true;  // for the upgrade screens' camera focus

    static inline eng::Event<TutorialStepName> AddStep;
    static inline eng::Event<TutorialStepName> RemoveStep;
    static inline eng::Event<TutorialStepName> CompleteStep;
    static inline eng::Event<> ChangeStep;  // the current step moves on to its next sub-step
    static inline eng::Event<> HideFinger;
    static inline eng::Event<bool> MergeAnimation;
    static inline eng::Event<> ShowFingerAtShop;  // the hand with its tap caption above the buy panel
    static inline eng::Event<bool> ToggleTutorialTrigger;
    static inline eng::Event<> PlayPressed;  // after Play's own step hooks

    static bool IsDuringTutorial() { return currentStep != TutorialStepName::None; }

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        enabled = true;
        currentStep = TutorialStepName::None;
        currentSubStepShowsFinger = false;
        preventClickThroughUI = false;
        canUseCameraFocus = true;
        AddStep.clear();
        RemoveStep.clear();
        CompleteStep.clear();
        ChangeStep.clear();
        HideFinger.clear();
        MergeAnimation.clear();
        ShowFingerAtShop.clear();
        ToggleTutorialTrigger.clear();
        PlayPressed.clear();
    });
};

}  // namespace game
