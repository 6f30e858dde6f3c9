// PerksManager: the perks panel (a popup the temple opens): every perk as a branch of level buttons, the
// information box, the point balance, the points an ascension would grant, and the ascension button. Keeps
// the three perk levels (saved in the record) and their bonuses, which it lends to the production pay
// through GlobalValues while it lives.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "progression/PerksSO.h"
#include "widgets/Popup.h"

namespace game {

class NextRunInfosPopup;
class ParentPerkButton;
class PerkButton;

class PerksManager : public Singleton<PerksManager> {
public:
    static constexpr float kListFadeSeconds = 0.4f;  // the upgrade list behind the panel, out and back
    std::vector<eng::Ref<ParentPerkButton>> parentPerkButton;
    std::vector<eng::Ref<PerkButton>> perkButtons;  // every button the refreshes reach
    PerksSO* perksSO = nullptr;
    eng::Ref<eng::SceneObject> container;
    eng::Ref<eng::SceneObject> downInfos;
    eng::Ref<eng::Button> prestigeButton;
    eng::Ref<PerkButton> selectedPerkButton;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Text> prestigePointsTxt;
    eng::Ref<eng::Text> prestigePointsToGetTxt;
    eng::Ref<Popup> popup;
    eng::Ref<NextRunInfosPopup> nextRunInfosPopup;
    eng::Ref<eng::SceneObject> openButton;  // the HUD's way in; hidden while a first-minutes lesson plays
    int tapBoostLevel = 0;
    int gainsBonusLevel = 0;
    int ascencionBonusLevel = 0;

    float TapBoost() const { return tapBoost_; }
    float GainsBonus() const { return gainsBonus_; }
    float AscencionBonus() const { return ascencionBonus_; }

    int GetPerkLevel(PerkType _type) const;
    int GetPerkeMaxLevel(PerkType _type) const;
    // Buys the next level of the selected button's perk: only below the top level and only when the
    // balance covers the price.
    void BuyPerk();
    void Prestige();
    void ShowNextRunInfosPopup();
    void UpdateUI();
    void UpdateAllPerkInfos();
    void Show();
    void Hide();
    bool IsOpen() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("parentPerkButton", parentPerkButton);
        v("perksSO", perksSO, eng::NotEmpty{});
        v("container", container);
        v("downInfos", downInfos);
        v("prestigeButton", prestigeButton);
        v("canvasGroup", canvasGroup);
        v("prestigePointsTxt", prestigePointsTxt);
        v("prestigePointsToGetTxt", prestigePointsToGetTxt);
        v("popup", popup, eng::NotEmpty{});
        v("nextRunInfosPopup", nextRunInfosPopup);
        v("openButton", openButton);
    }

private:
    int& levelOf(PerkType type);
    float bonusAt(PerkType type, int level) const;
    void SetBonus(PerkType type);

    float tapBoost_ = 0;
    float gainsBonus_ = 0;
    float ascencionBonus_ = 0;
    int noLevel_ = 0;
    eng::Subscription templePress_;
    static inline PerksManager* sourceOwner_ = nullptr;  // the panel whose bonuses GlobalValues reads
    static inline const bool resetRegistered = eng::StaticState::registerReset([] { sourceOwner_ = nullptr; });
};

}  // namespace game
