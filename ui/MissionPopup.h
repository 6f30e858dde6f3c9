// The mission screens: the popup with one row per mission (MissionButton), its claim-all button and XP bar,
// the notification icon on the HUD while a reward waits, and the button that opens the popup.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "widgets/Popup.h"

namespace game {

class Mission;
class XPBar;

class MissionButton : public eng::Component {
public:
    static constexpr float kStarPopScale = 2.5f;
    static constexpr float kStarPopSeconds = 0.2f;

    Mission* myMission = nullptr;  // owned by the MissionManager, which outlives its rows' use of it
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> description;
    eng::Ref<eng::Text> rewardAmount;
    eng::Ref<eng::Text> rewardAmount2;
    eng::Ref<eng::Slider> progressBar;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::SceneObject> maxed;
    eng::Ref<eng::SceneObject> lockedReward;
    std::vector<eng::Ref<eng::SceneObject>> stars;
    std::vector<eng::Ref<eng::SceneObject>> startBackground;

    void Setup(Mission& _mission);
    void UpdateUI();
    // Claims the level's reward when its target is reached; a row below its target does nothing.
    void Claim();
    void Animate();

    void onCreate() override;

    template <class V>
    void fields(V& v) {
        v("title", title);
        v("description", description);
        v("rewardAmount", rewardAmount);
        v("rewardAmount2", rewardAmount2);
        v("progressBar", progressBar);
        v("icon", icon);
        v("button", button, eng::NotEmpty{});
        v("maxed", maxed);
        v("lockedReward", lockedReward);
        v("stars", stars);
        v("startBackground", startBackground);
    }

private:
    eng::Subscription click_;
};

class MissionPopup : public Singleton<MissionPopup> {
public:
    eng::Ref<Popup> popup;
    eng::Ref<eng::Button> claimAll;
    eng::Ref<eng::SceneObject> scrollContent;
    std::vector<eng::Ref<MissionButton>> missionButtons;  // one per mission, in the missions' order
    eng::Ref<XPBar> xPBar;

    void CreateButtons(int index, Mission& mission);
    void ClaimAll();
    void ToggleClaimAll();
    void Show();
    void Hide();

    template <class V>
    void fields(V& v) {
        v("popup", popup, eng::NotEmpty{});
        v("claimAll", claimAll);
        v("scrollContent", scrollContent);
        v("missionButtons", missionButtons);
        v("xPBar", xPBar);
    }
};

class MissionNotification : public Singleton<MissionNotification> {
public:
    eng::Ref<eng::Image> icon;

    void ToggleNotification(bool active);
    bool shown() const;

    template <class V>
    void fields(V& v) {
        v("icon", icon, eng::NotEmpty{});
    }
};

class OpenMissionPopupButton : public Singleton<OpenMissionPopupButton> {
public:
    eng::Ref<eng::CanvasGroup> canvasGroup;

    // Shows only once the tutorial step Removed is done or running; hiding always works. Shown at start
    // when the step is done.
    void Active(bool _active);

    void onStart() override;

    template <class V>
    void fields(V& v) {
        v("canvasGroup", canvasGroup, eng::NotEmpty{});
    }
};

}  // namespace game
