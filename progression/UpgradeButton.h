// UpgradeButton: one kind of upgrade of one Upgradable: icon, kind name, level, price, the value line and
// whether the player can pay. While the upgradable itself is locked it also shows the unlock price; a tap
// asks the upgradable to buy (a locked work spot takes it as buying the spot). Mafia_UpgradeButton and
// Storage_UpgradeButton print their value line differently.
#pragma once

#include <string>

#include "core/ConsumableType.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/UpgradeType.h"

namespace game {

class BarController;
class Upgradable;
struct Upgrade;

class UpgradeButton : public eng::Component {
public:
    static constexpr const char* kValueColor = "#A5DCFF";

    Upgradable* upgradable = nullptr;
    UpgradeType myUpgradeType = UpgradeType::Speed;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Text> priceText, tittleText, levelText, valueText, buyPriceText;
    eng::Ref<eng::Image> myIcon;
    eng::Ref<eng::Image> outline;
    eng::Ref<eng::Image> upgradeButtonImage, buyButtonImage;
    eng::Color activeColor;
    bool maxLevel = false;
    float currentPrice = 0;
    int currentLevel = 0;
    bool isUpgradeLocked = false;
    ConsumableType consumableType = ConsumableType::CleanMoney;
    BarController* barController = nullptr;
    eng::Ref<eng::SceneObject> lockedUpgrade;
    eng::Ref<eng::SceneObject> maxLv;

    // A tap reached the upgradable (bought or refused): pages and lists redraw.
    static inline eng::Event<UpgradeButton&> OnClicked;

    virtual void Setup(Upgradable* _upgradable);
    virtual void Setup(Upgradable* _upgradable, int _i);
    void UpdateUpgradeText();
    virtual void UpdateValueTxt();
    void On_Click();
    void ToggleHighlight(bool isActive);
    virtual eng::Color ActiveColor() const;
    void SetMaxLevel();
    // The value line of one table entry at level: clamped to that entry's own table, and the at-maximum
    // form when it has no next value or this button's kind is at its maximum.
    static std::string ValueLine(const std::string& label, const Upgrade& u, int level, bool atMax,
                                 float scale = 1);

    void onCreate() override;

    template <class V>
    void fields(V& v) {
        v("upgradable", upgradable);
        v("myUpgradeType", myUpgradeType);
        v("button", button);
        v("priceText", priceText);
        v("tittleText", tittleText);
        v("levelText", levelText);
        v("valueText", valueText);
        v("buyPriceText", buyPriceText);
        v("myIcon", myIcon);
        v("outline", outline);
        v("upgradeButtonImage", upgradeButtonImage);
        v("buyButtonImage", buyButtonImage);
        v("activeColor", activeColor);
        v("barController", barController);
        v("lockedUpgrade", lockedUpgrade);
        v("maxLv", maxLv);
    }

protected:
    // Lines for every entry of the table that this kind of button shows.
    virtual bool ShowsEntry(const Upgrade&) const { return true; }

private:
    eng::Subscription clicked_;
    static inline const bool resetRegistered_ = eng::StaticState::registerReset([] { OnClicked.clear(); });
};

// Only the storage's capacity.
class Storage_UpgradeButton : public UpgradeButton {
public:
    void UpdateValueTxt() override;
};

// The negotiation table's rate of dirty money: the quantitative entry times the base rate.
class Mafia_UpgradeButton : public UpgradeButton {
public:
    void UpdateValueTxt() override;
};

}  // namespace game
