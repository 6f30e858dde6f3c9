// CanvasManager: the HUD that is always on screen. Money counters, the pool's tap-power and earnings
// readouts, the Play button with the "3", "2", "1", "GO!" countdown that hands the pool to the train, and the
// switch button that swings the camera between the pool and the train. Also the camera's pool focus, which
// the switch button, the tutorial and the production layer share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "train/LevelEndScreen.h"

namespace game {

class CanvasManager : public Singleton<CanvasManager> {
public:
    static constexpr float kCountdownStep = 0.8f;  // one number of the countdown
    static constexpr float kPoolZoom = 12;
    static constexpr float kPoolZoomSeconds = 0.5f;
    static constexpr float kProductionMoveSeconds = 0.8f;

    eng::Ref<eng::Text> cleanMoneyText;
    eng::Ref<eng::Text> dirtyMoneyText;
    eng::Ref<eng::Text> dirtyMoneyRateText;
    eng::Ref<eng::Text> mafiaGuysText;
    eng::Ref<eng::Text> timeCountText;  // the countdown's number
    eng::Ref<eng::Text> tapPowerText;
    eng::Ref<eng::Text> earningsPercetageText;
    std::vector<eng::Ref<eng::Text>> moneyDisplayTexts;  // clean money on signs in the world
    eng::Ref<eng::CanvasGroup> mafiaInfosGroup;
    eng::Ref<eng::CanvasGroup> trainInfos;
    eng::Ref<eng::CanvasGroup> buyButtonsGroup;  // the pool's buy panel
    eng::Ref<eng::SceneObject> playButton;
    eng::Ref<eng::Image> diamondIcon;
    eng::Ref<eng::Button> switchButton;
    eng::Ref<eng::Image> switchButtonIcon;
    eng::SpriteName arrowUp;
    eng::SpriteName arrowDown;

    // The level end screen's own flag (it writes it, one floor down), under the name the tutorial reads.
    static inline bool& levelEndScreenOpen = LevelEndScreen::screenOpen;

    void UpdateMoneyText();
    void UpdateMafiaInfos();
    void ActiveMafiaInfos(bool _active);  // false leaves the panel as it is
    void ToggleTrainInfos(bool _active);
    void ActivateDiamondAnimation();

    // The Play button's action: once per scene; later presses do nothing.
    void PlayButton();
    // The switch button's action.
    // Pool, then the production world (when the scene has one), then the train, then the pool again.
    void Switch();
    bool focusOnProduction = false;
    // The countdown; onComplete runs once, at "GO!".
    void TimeCount(std::function<void()> onComplete);
    void TimeCountSetup(const std::string& _number);

    // Sends the camera to the pool (only while it may go there) or back to the train view.
    static void FocusOnPool(bool focus, std::function<void()> onComplete = {});
    // Opens the production view's panels and tab strip where the switch button would, leaving the camera to
    // the caller (a lesson moves it itself). Nothing while a run holds the camera or the view is open.
    static void FocusOnProduction();

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("cleanMoneyText", cleanMoneyText);
        v("dirtyMoneyText", dirtyMoneyText);
        v("dirtyMoneyRateText", dirtyMoneyRateText);
        v("mafiaGuysText", mafiaGuysText);
        v("timeCountText", timeCountText);
        v("tapPowerText", tapPowerText);
        v("earningsPercetageText", earningsPercetageText);
        v("moneyDisplayTexts", moneyDisplayTexts);
        v("mafiaInfosGroup", mafiaInfosGroup);
        v("trainInfos", trainInfos);
        v("buyButtonsGroup", buyButtonsGroup);
        v("playButton", playButton);
        v("diamondIcon", diamondIcon);
        v("switchButton", switchButton);
        v("switchButtonIcon", switchButtonIcon);
        v("arrowUp", arrowUp);
        v("arrowDown", arrowDown);
    }

private:
    void OpenProductionView();  // the view's panels and flags, not the camera
    void ShowBuyPanel(bool shown);
    eng::Routine Countdown(std::function<void()> onComplete);

    void PulseTapPower();

    eng::Subscription moneyChanged_;
    eng::Subscription mafiaChanged_;
    eng::Subscription countdown_;
    eng::Subscription buyClicked_;
    eng::Subscription cue_;
    eng::TweenHandle tapPulse_;
};

}  // namespace game
