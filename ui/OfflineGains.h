// OfflineGains: the welcome-back screen. At every scene start, once the record is read, it measures the time
// away (which also takes it off the running boost) and offers what production earned meanwhile: the clean
// amount and a dirty amount of 8 to 11 times it. Collected once per offer; the clean amount counts towards
// the next ascension.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "core/TweenableElement.h"
#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class OfflineGains : public Singleton<OfflineGains> {
public:
    static constexpr float kRevealDelay = 0.5f;
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr float kFadeDelay = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kScrollStep = 0.001f;  // of the pattern's period, in x and y, every physics step

    eng::Ref<eng::SceneObject> container;  // the screen; inactive while nothing is offered
    eng::Ref<eng::Button> acceptButton;
    eng::Ref<eng::Text> valueText;
    eng::Ref<eng::Text> secondValueText;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    // The background: a pattern that repeats every patternPeriod pixels, slid by textureOffset (0..1 of it).
    eng::Ref<eng::RectTransform> scrollingPattern;
    float patternPeriod = 480;
    eng::Vec2 textureOffset;
    std::vector<TweenableElement> tweenableElements;
    float waitTime = 0.05f;
    int valueGained = 0;
    int secondValueGained = 0;

    void SetOfflineGains(float value);
    void OpenAnimation();
    // Credits the offer and closes the screen; presses after the first of an offer do nothing.
    void CloseAnimation();
    bool HasOffer() const { return offerOpen_; }

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        v("container", container, eng::NotEmpty{});
        v("acceptButton", acceptButton, eng::NotEmpty{});
        v("valueText", valueText);
        v("secondValueText", secondValueText);
        v("canvasGroup", canvasGroup, eng::NotEmpty{});
        v("scrollingPattern", scrollingPattern);
        v("patternPeriod", patternPeriod, eng::AtLeast{1});
        v("tweenableElements", tweenableElements);
        v("waitTime", waitTime, eng::AtLeast{0});
    }

private:
    eng::Routine Reveal();
    eng::Routine Close();
    eng::Subscription accept_;
    bool offerOpen_ = false;
};

}  // namespace game
