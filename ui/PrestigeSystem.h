// The ascension: PrestigeSystem counts the production money earned since the last ascension, turns it into
// the points an ascension would grant, and performs it (credit, record cut back, reload behind the loading
// screen). ScreenAfterReset greets the player after the reload; NextRunInfosPopup compares the last grant
// with the points to get now. In ui/ because it asks the tutorial through the production hooks and refreshes
// the perks panel.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "core/TweenableElement.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticState.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "widgets/Popup.h"

namespace game {

class PrestigeSystem : public Singleton<PrestigeSystem> {
public:
    float prestigePointPrice = 1000;
    float prestigePointToGet = 0;
    int moneyAmountToTriggerTapToSpeed = 170;
    // Set by an ascension and consumed by the first start after its reload; lives for the process.
    static inline bool doingPrestige = false;

    float PrestigePointPrice() const;
    float CurrentPrestigePoints() const;
    void SetCurrentPrestigePoints(float points);

    void AddMoney(float _value);
    void CalculatePrestigePoints();
    // Once per ascension: a second press while the loading screen covers the game does nothing.
    void Prestige();
    bool CheckPrestigePoints(float _value) const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("prestigePointPrice", prestigePointPrice, eng::AtLeast{0.001});
        v("moneyAmountToTriggerTapToSpeed", moneyAmountToTriggerTapToSpeed);
    }

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] { doingPrestige = false; });
    eng::Subscription paid_;
};

class ScreenAfterReset : public Singleton<ScreenAfterReset> {
public:
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr float kFadeDelay = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.5f;

    eng::Ref<eng::CanvasGroup> canvasGroup;
    std::vector<TweenableElement> tweenableElements;
    eng::Ref<eng::SceneObject> container;
    eng::Ref<eng::Text> pointsGainedTxt;  // optional: the points the ascension just granted
    bool isOpen = false;
    float waitTime = 0.05f;

    void OpenAnimation();
    void CloseAnimation();

    void onCreate() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("canvasGroup", canvasGroup, eng::NotEmpty{});
        v("tweenableElements", tweenableElements);
        v("container", container, eng::NotEmpty{});
        v("pointsGainedTxt", pointsGainedTxt);
        v("waitTime", waitTime, eng::AtLeast{0});
    }

private:
    eng::Routine Open();
    eng::Routine Close();
    eng::Subscription loadingClosed_;
};

class NextRunInfosPopup : public Singleton<NextRunInfosPopup> {
public:
    eng::Ref<eng::Text> laterPointsTxt;
    eng::Ref<eng::Text> currentPointsTxt;
    eng::Ref<Popup> popup;

    void Show();
    void Hide();
    void Setup();

    template <class V>
    void fields(V& v) {
        v("laterPointsTxt", laterPointsTxt);
        v("currentPointsTxt", currentPointsTxt);
        v("popup", popup, eng::NotEmpty{});
    }
};

}  // namespace game
