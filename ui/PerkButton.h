// The perks panel's buttons: PerkButton is one level of a perk's branch; ParentPerkButton, placed in the
// scene, shows the perk's first level and builds the buttons of the further levels from its template;
// PerkInfosToBuyScreen is the information box with the buy button for the level last selected.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/PerksSO.h"

namespace game {

class ParentPerkButton;

class PerkButton : public eng::Component {
public:
    eng::Ref<eng::SceneObject> selectedGO;
    eng::Ref<eng::SceneObject> unselectedGO;
    eng::Ref<eng::SceneObject> unlockedGO;
    eng::Ref<eng::Image> myIcon;
    bool isUnlocked = false;
    bool isSelected = false;
    static inline eng::Event<> UnselectButtons;
    // Copies: the table lives in an asset that outlives the panel, but a copy keeps the button self-contained.
    PerksInfo myBaseInfos;
    PerksLevel myLevelInfos;
    eng::Ref<ParentPerkButton> parentPerkButton;
    eng::Ref<eng::SceneObject> rightLine;
    eng::Ref<eng::SceneObject> leftLine;
    eng::Ref<eng::SceneObject> topLine;
    eng::Ref<eng::SceneObject> downLine;

    virtual void Setup(const PerksInfo& _myBaseInfos, const PerksLevel& _myLevelInfos,
                       ParentPerkButton* _parentPerkButton);
    void UpdatePerkInfo();
    void On_Click();
    int LevelIndex() const { return myLevelInfos.index; }

    void onCreate() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("selectedGO", selectedGO);
        v("unselectedGO", unselectedGO);
        v("unlockedGO", unlockedGO);
        v("myIcon", myIcon);
        v("rightLine", rightLine);
        v("leftLine", leftLine);
        v("topLine", topLine);
        v("downLine", downLine);
    }

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] { UnselectButtons.clear(); });
    eng::Subscription unselect_;
    eng::Subscription click_;
};

class ParentPerkButton : public PerkButton {
public:
    eng::Template<PerkButton> perkButtonTemplate;  // set where the scene is assembled
    BranchSide branchSide = BranchSide::Right;
    eng::Ref<eng::Transform> rightGrid;
    eng::Ref<eng::Transform> leftGrid;
    PerkType perkType = PerkType::none;
    float buttonSpacing = 150;  // canvas pixels between two level buttons
    std::vector<eng::Ref<PerkButton>> levelButtons;  // the buttons this branch built, in creation order

    void Setup(const PerksInfo& _myBaseInfos, const PerksLevel& _myLevelInfos,
               ParentPerkButton* _parentPerkButton) override;

    template <class V>
    void fields(V& v) {
        PerkButton::fields(v);
        v("branchSide", branchSide);
        v("rightGrid", rightGrid);
        v("leftGrid", leftGrid);
        v("perkType", perkType);
        v("buttonSpacing", buttonSpacing);
    }
};

class PerkInfosToBuyScreen : public Singleton<PerkInfosToBuyScreen> {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Text> tittle;
    eng::Ref<eng::Text> description;
    eng::Ref<eng::Text> price;
    eng::Ref<eng::SceneObject> lockedButton;
    eng::Ref<eng::SceneObject> unavailable;

    void UpdateInfos(const PerkButton& perkButton);

    template <class V>
    void fields(V& v) {
        v("icon", icon);
        v("button", button, eng::NotEmpty{});
        v("tittle", tittle);
        v("description", description);
        v("price", price);
        v("lockedButton", lockedButton);
        v("unavailable", unavailable);
    }
};

}  // namespace game
