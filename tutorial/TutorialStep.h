// TutorialStep: one named lesson, a scene object the tutorial manager switches on and starts. It plays its
// sub-steps in order; a sub-step ends on a tap (when allowed, never in the step's first second of real
// time, never while its camera move or presenter entrance runs), when its camera move ends (when so set),
// or when the game moves it on from outside (Play, the countdown, a production upgrade).
#pragma once

#include <vector>

#include "core/TutorialStepName.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tutorial/TutorialSubStep.h"

namespace game {

class CameraController;
class MainCharacter;
class TutorialManager;

class TutorialStep : public eng::Component {
public:
    int index = 0;  // priority among pending steps: the smallest starts first
    TutorialStepName stepName = TutorialStepName::None;
    std::vector<TutorialSubStep> tutorialSubSteps;

    eng::Ref<TutorialManager> manager;
    eng::Ref<CameraController> cameraController;
    eng::Ref<MainCharacter> mainCharacter;
    bool started = false;  // from StartStep to the finish
    int currentStepIndex = -1;
    const TutorialSubStep* currentSubStep = nullptr;
    bool doingAnimation = false;  // taps are ignored while set
    float currentTimeToWait = 0;  // real seconds before the first sub-step may be tapped away

    void StartStep();
    // The next sub-step, or the end of the step after the last.
    void ChangeStep();
    void FinishStep1();
    void FinishStep2();
    float OriginalTimeToWait() const;
    // A tap as the player makes it; false when it was ignored. The presenter's tap button calls it as well,
    // and a touch on that button counts once.
    bool TryTap();

    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("index", index);
        v("stepName", stepName);
        v("tutorialSubSteps", tutorialSubSteps, eng::NotEmpty{});
    }

private:
    eng::Routine Guard();
    void EnterSubStep();
    void ShowPresenter(int subStep);
    void AfterCamera(int subStep);
    // Camera and presenter callbacks of a sub-step already left, or of a finished step, do nothing.
    bool Current(int subStep) const { return started && currentStepIndex == subStep; }
    long long lastTapFrame_ = -1;
    bool presenterMissingLogged_ = false;
};

}  // namespace game
