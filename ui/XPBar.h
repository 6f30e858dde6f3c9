// XPBar: the player's progress to the next level: the slider at the level's completion, the XP text and the
// next level's diamond reward. A level gained restarts the bar from empty and flies a diamond to the HUD's
// diamond counter (never on the first refresh after the bar appears).
#pragma once

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class XPBar : public Singleton<XPBar> {
public:
    static constexpr float kFillSeconds = 0.3f;
    static constexpr float kFlightSeconds = 0.5f;

    eng::Ref<eng::Slider> xpSlider;
    eng::Ref<eng::Text> xpText;
    eng::Ref<eng::Text> rewardText;
    eng::Ref<eng::Text> levelText;  // optional: "LEVEL 3", the level the bar fills towards the end of
    eng::Ref<eng::Transform> diamondObject;
    eng::Ref<eng::Transform> diamondGainFeedback;
    float nextBarValue = 0;
    bool hasSetupOnce = false;
    eng::Vec3 diamondInitPos;

    void UpdateUI();
    int flights() const { return flights_; }  // diamond flights started, for the automation state

    void onCreate() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("xpSlider", xpSlider, eng::NotEmpty{});
        v("xpText", xpText);
        v("rewardText", rewardText);
        v("levelText", levelText);
        v("diamondObject", diamondObject);
        v("diamondGainFeedback", diamondGainFeedback);
    }

private:
    eng::Subscription gained_;
    int flights_ = 0;
};

}  // namespace game
