// LoadingScreen: covers the screen, reloads the game scene (build index 0) and uncovers it again, its pieces
// popping in and out one by one. It survives scene loads, so its sequences run across the reload they start;
// the copy that comes with the reloaded scene removes itself.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "core/TweenableElement.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class LoadingScreen : public Singleton<LoadingScreen> {
public:
    eng::Ref<eng::CanvasGroup> canvasGroup;
    std::vector<TweenableElement> tweenableElements;  // popped in this order, out in reverse
    eng::Ref<eng::SceneObject> container;             // inactive until the screen opens
    float waitTime = 0.05f;                           // real time between two elements

    // The close sequence has ended, in the reloaded scene: the greeting after an ascension opens then.
    static inline eng::Event<> OnClosed;

    // Used by the ascension. Every wait runs on real time, so a paused game still reloads.
    void OpenAnimation();
    void CloseAnimation();

    void onCreate() override;

    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kHoldSeconds = 1.5f;  // after the last element, before the reload
    static constexpr float kFadeDelay = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.15f;

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] { OnClosed.clear(); });
    eng::Routine Open();
    eng::Routine Close();
};

}  // namespace game
