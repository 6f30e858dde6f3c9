// LevelEndScreen: the panel that closes a run, one for a cleared level and one for a failed run. It counts
// the run's pay-out up, then offers its button. It survives scene loads, so it starts the reload of the run
// scene as soon as its panel has faded in and the fresh scene builds behind it; the copy that comes with the
// reloaded scene removes itself.
#pragma once

#include "engine/content/Fields.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "merge/ItemType.h"
#include "train/LevelEndFigures.h"
#include "train/TravelDistaceMeter.h"
#include "widgets/Confetti.h"

namespace game {

class LevelEndScreen : public Singleton<LevelEndScreen> {
public:
    static constexpr float kShowDelay = 1;
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kCountSeconds = 2;
    static constexpr float kHideDelay = 0.5f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr float kPopSeconds = 0.45f;

    // True while a panel is shown. Class-level, so it keeps its value across the reload the screen starts.
    static inline bool screenOpen = false;

    eng::Ref<eng::SceneObject> levelCleardGO;
    eng::Ref<eng::CanvasGroup> levelClearGroup;
    eng::Ref<eng::Button> continueButton;
    eng::Ref<eng::Text> coinReward1;
    eng::Ref<eng::SceneObject> levelFailedGO;
    eng::Ref<eng::CanvasGroup> levelFailedGroup;
    eng::Ref<eng::Button> restartButton;
    eng::Ref<eng::Text> coinReward2;
    // How far the run got, on each panel; written when the panel opens, while the ended run is still there.
    eng::Ref<LevelEndFigures> clearFigures;
    eng::Ref<LevelEndFigures> failedFigures;
    // The item type the clear unlocks, when it is a new one.
    eng::Ref<eng::SceneObject> unlockBadge;
    eng::Ref<eng::Text> unlockText;
    eng::Ref<eng::Image> unlockIcon;
    std::string unlockFormat = "NEW ITEM: {}";
    // The clear's celebration when its panel is fully shown: a burst and a pop of the title.
    eng::Ref<Confetti> celebration;
    eng::Ref<eng::Transform> clearTitle;

    // What the open panel shows, for the automation.
    RunProgress shownProgress;
    ItemType shownUnlock = ItemType::None;

    void ShowLevelClear();
    void ShowLevelFailed();
    // The panels' button.
    void Continue();
    void Hide();

    void onCreate() override;
    void onStart() override;

    template <class V>
    void fields(V& v) {
        v("levelCleardGO", levelCleardGO);
        v("levelClearGroup", levelClearGroup);
        v("continueButton", continueButton);
        v("coinReward1", coinReward1);
        v("levelFailedGO", levelFailedGO);
        v("levelFailedGroup", levelFailedGroup);
        v("restartButton", restartButton);
        v("coinReward2", coinReward2);
        v("clearFigures", clearFigures);
        v("failedFigures", failedFigures);
        v("unlockBadge", unlockBadge);
        v("unlockText", unlockText);
        v("unlockIcon", unlockIcon);
        v("unlockFormat", unlockFormat);
        v("celebration", celebration);
        v("clearTitle", clearTitle);
    }

    // "NewEngine" as a player reads it: "NEW ENGINE".
    static std::string ItemTypeTitle(ItemType type);

private:
    struct Panel {
        eng::SceneObject* shown;
        eng::CanvasGroup* group;
        eng::Button* button;
        eng::Text* counter;
        eng::SceneObject* other;
        LevelEndFigures* figures;
        bool cleared;
    };
    void Open(const Panel& panel);
    void StartReloadAndCount(eng::Ref<eng::Button> button, eng::Ref<eng::Text> counter, bool cleared);
    void ShowFigures(const Panel& panel);
    void Celebrate();

    eng::TweenHandle count_;
    eng::Subscription levelCleared_;
    bool duplicate_ = false;

    static inline const bool resetRegistered = eng::StaticState::registerReset([] { screenOpen = false; });
};

}  // namespace game
