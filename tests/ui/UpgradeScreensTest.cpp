// The upgrade pages, the tab strip and the new-pyramid popup of the shipped game: what a button shows at a
// level, a page growing by one button per spot bought, the strip's moves and its locked tab, and purchases
// that must not go through on a stale look.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Library.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "production/BuilderUpgradeButton.h"
#include "production/FacilityCollider.h"
#include "production/ProductionTypes.h"
#include "production/WorkSpot.h"
#include "progression/Upgrade.h"
#include "progression/UpgradeButton.h"
#include "tests/ui/ShippedScreens.h"
#include "ui/BuyNewPyramid.h"
#include "ui/Tab.h"
#include "ui/TabManager.h"
#include "ui/UpgradesManager.h"

namespace game {
namespace {

using testing::ShippedScreens;

class UpgradeScreens : public ShippedScreens {
protected:
    UpgradeButton& button(const std::string& name) {
        eng::SceneObject* o = shown(name);
        EXPECT_TRUE(o) << name << " is not shown";
        static UpgradeButton none;
        return o ? *o->getComponent<UpgradeButton>() : none;
    }
    void redraw() {
        UpgradesManager::Instance()->UpdateAllUpgradeButtons();
        seconds(0.3f);
    }
    TabManager& tabs() { return *TabManager::Instance(); }
    eng::CanvasGroup& surfacePages() { return *tabs().surfaceUpgradesGroup; }
    BuyNewPyramid& popup() { return *tabs().pyramidPopup; }
};

TEST(UpgradeValueLine, EachEntryIsClampedToItsOwnTable) {
    Upgrade u;
    u.type = UpgradeType::Speed;
    u.values = {1, 2.5f, 3};
    u.aditionalValueText = "x";
    struct Case {
        int level;
        bool atMax;
        const char* line;
    };
    const std::vector<Case> cases = {
        {0, false, "Speed: 1 > <color=#A5DCFF> 2.5 x </color>\n"},
        {1, false, "Speed: 2.5 > <color=#A5DCFF> 3 x </color>\n"},
        // The last entry has no next value: the at-maximum form.
        {2, false, "Speed: <color=#A5DCFF>3 x </color>\n"},
        // Another kind's level past this table's end reads this table's last entry.
        {7, false, "Speed: <color=#A5DCFF>3 x </color>\n"},
        {-3, false, "Speed: 1 > <color=#A5DCFF> 2.5 x </color>\n"},
        {0, true, "Speed: <color=#A5DCFF>1 x </color>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpgradeButton::ValueLine("Speed", u, c.level, c.atMax), c.line) << "level " << c.level;
    EXPECT_EQ(UpgradeButton::ValueLine("Rate", u, 0, false, 10),
              "Rate: 10 > <color=#A5DCFF> 25 x </color>\n");
    u.values.clear();
    EXPECT_EQ(UpgradeButton::ValueLine("Speed", u, 0, false), "");
}

TEST_F(UpgradeScreens, AButtonShowsLevelPriceAndLookAcrossItsTable) {
    Facility& organs = facility(0, "Organs");
    Upgrade& speed = *organs.workSpots[0]->GetUpgrade(UpgradeType::Speed);
    ASSERT_EQ(speed.MaxLevel(), 20);
    const std::string green = Library::Instance()->greenButton;
    const std::string grey = Library::Instance()->greyButton;
    struct Case {
        int level;
        float balance;
        const char* levelText;
        const char* priceText;
        bool green;
    };
    const std::vector<Case> cases = {
        {0, 0, "LV 1", "20", false},
        {0, 20, "LV 1", "20", true},
        {10, 5000, "LV 11", "1.62K", true},
        {20, 1e9f, "MAX", "MAX", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        speed.level = c.level;
        money().cleanMoney.value = c.balance;
        redraw();
        UpgradeButton& b = button("Upgrade_P1_Organs_0");
        EXPECT_EQ(b.levelText->text, c.levelText);
        EXPECT_EQ(b.priceText->text, c.priceText);
        EXPECT_EQ(b.upgradeButtonImage->sprite, c.green ? green : grey);
        EXPECT_EQ(b.maxLevel, c.level == 20);
        EXPECT_FALSE(b.lockedUpgrade->activeSelf());
    }
    speed.level = 0;
    redraw();
    EXPECT_EQ(button("Upgrade_P1_Organs_0").valueText->text,
              "Speed: 1 > <color=#A5DCFF> 1.1 x </color>\nQuality: 0 > <color=#A5DCFF> 10 % </color>\n");
    // The next spot's button is the spot's purchase: padlock and the spot's price.
    UpgradeButton& locked = button("Upgrade_P1_Organs_1");
    EXPECT_TRUE(locked.lockedUpgrade->activeSelf());
    EXPECT_EQ(locked.buyPriceText->text, "200");
}

TEST_F(UpgradeScreens, APageOffersOneMoreButtonAfterEachSpotBought) {
    Facility& organs = facility(0, "Organs");
    ASSERT_EQ(organs.Worker_Amount, 1);
    EXPECT_TRUE(shown("Upgrade_P1_Organs_1"));
    EXPECT_FALSE(shown("Upgrade_P1_Organs_2"));
    // Too poor: the tap buys nothing and the page stays as it was.
    ASSERT_TRUE(press("Upgrade_P1_Organs_1"));
    EXPECT_EQ(organs.Worker_Amount, 1);
    EXPECT_FALSE(shown("Upgrade_P1_Organs_2"));

    money().cleanMoney.Increment(1000);
    const float before = money().cleanMoney.value;
    ASSERT_TRUE(press("Upgrade_P1_Organs_1"));
    EXPECT_EQ(organs.Worker_Amount, 2);
    EXPECT_FLOAT_EQ(money().cleanMoney.value, before - 200);
    ASSERT_TRUE(shown("Upgrade_P1_Organs_2"));
    frames(1);
    EXPECT_FALSE(button("Upgrade_P1_Organs_1").lockedUpgrade->activeSelf());
    EXPECT_TRUE(button("Upgrade_P1_Organs_2").lockedUpgrade->activeSelf());
    ASSERT_TRUE(press("Upgrade_P1_Organs_2"));
    EXPECT_EQ(organs.Worker_Amount, 3);
    frames(1);
    EXPECT_FALSE(button("Upgrade_P1_Organs_2").lockedUpgrade->activeSelf());
    // One button a spot, however many are bought.
    EXPECT_FALSE(shown("Upgrade_P1_Organs_3"));
    // An upgrade from the page raises the level of the kind the button shows.
    ASSERT_TRUE(press("Upgrade_P1_Organs_0"));
    EXPECT_EQ(organs.workSpots[0]->GetUpgradeLevel(UpgradeType::Speed), 1);
    frames(1);
    EXPECT_EQ(button("Upgrade_P1_Organs_0").levelText->text, "LV 2");
}

TEST_F(UpgradeScreens, TheStripRisesSelectsLowersAndShowsTheLockedAreasPopup) {
    EXPECT_FALSE(tabs().tabsUp);
    // Down: a press only raises the strip.
    ASSERT_TRUE(press("Tab_1"));
    EXPECT_TRUE(tabs().tabsUp);
    EXPECT_EQ(tabs().currentTab->index, 0);
    // A move in progress ignores the opposite request.
    tabs().HideTabs();
    seconds(0.5f);
    EXPECT_TRUE(tabs().tabsUp);
    EXPECT_FLOAT_EQ(tabs().container->anchoredPosition.y, tabs().upHeight);

    // Up: the press selects and lowers the strip; a locked area shows its popup and no pages.
    ASSERT_TRUE(press("Tab_1"));
    EXPECT_EQ(tabs().currentTab->index, 1);
    EXPECT_TRUE(popup().object().activeSelf());
    EXPECT_FLOAT_EQ(surfacePages().alpha, 0);
    EXPECT_FALSE(surfacePages().blocksRaycasts);
    seconds(0.5f);
    EXPECT_FALSE(tabs().tabsUp);
    EXPECT_FALSE(popup().canBeBought);
    EXPECT_FALSE(press("Buy_Pyramid"));

    ASSERT_TRUE(press("Tab_0"));  // raises
    seconds(0.5f);
    EXPECT_EQ(tabs().currentTab->index, 1);
    ASSERT_TRUE(press("Tab_0"));  // selects
    seconds(0.5f);
    EXPECT_EQ(tabs().currentTab->index, 0);
    EXPECT_FALSE(popup().object().activeSelf());
    EXPECT_FLOAT_EQ(surfacePages().alpha, 1);
    EXPECT_TRUE(area(0).isFocus);
    ASSERT_TRUE(press("Tab_0"));  // raises again
    seconds(0.5f);
    // The current tab while up: the strip goes down.
    ASSERT_TRUE(press("Tab_0"));
    seconds(0.5f);
    EXPECT_FALSE(tabs().tabsUp);
    EXPECT_FLOAT_EQ(tabs().container->anchoredPosition.y, tabs().downHeight);

    // The global tab keeps the strip up and shows the global upgrades.
    ASSERT_TRUE(press("Tab_Global"));
    seconds(0.5f);
    ASSERT_TRUE(press("Tab_Global"));
    EXPECT_TRUE(tabs().currentTab->isGlobal);
    EXPECT_TRUE(shown("OfflineGains"));
    EXPECT_EQ(textUnder("OfflineGains", "Level"), "MAX");
    tabs().HideTabs();
    seconds(0.5f);
    EXPECT_TRUE(tabs().tabsUp);
}

// The builders' world button: there only while builders work on the next pyramid; its press opens the global
// page with their upgrade, whose one-entry table is at its maximum, so a tap buys nothing.
TEST_F(UpgradeScreens, TheBuildersButtonStandsOverTheYardWhileTheyWorkAndOpensTheirUpgrade) {
    BuilderUpgradeButton& builders = *BuilderUpgradeButton::Instance();
    frames(2);
    EXPECT_FALSE(builders.Shown());
    EXPECT_FALSE(press("Builder_Upgrades")) << "no builder yet";

    AreaManager& p2 = area(1);
    p2.StartBuilding();
    frames(2);
    ASSERT_TRUE(builders.Shown());
    const eng::Vec3 pivot = AreaBuilder::CurrentBuilder->builderPivot->transform().position();
    EXPECT_FLOAT_EQ(builders.transform().position().x, pivot.x);
    EXPECT_FLOAT_EQ(builders.transform().position().y, pivot.y + builders.height);
    EXPECT_FLOAT_EQ(builders.group->alpha, 1);

    money().cleanMoney.Increment(1000);
    ASSERT_TRUE(press("Builder_Upgrades"));
    seconds(0.5f);
    EXPECT_TRUE(tabs().tabsUp);
    EXPECT_TRUE(tabs().currentTab->isGlobal) << "one press opens the page";
    EXPECT_FLOAT_EQ(surfacePages().alpha, 0) << "nothing lies under the builders' upgrade";
    ASSERT_TRUE(shown("BuilderSpeed"));
    EXPECT_EQ(textUnder("BuilderSpeed", "Level"), "MAX");
    UpgradeButton& speed = button("BuilderSpeed");
    const int level = speed.upgradable->GetUpgradeLevel(UpgradeType::builderSpeed);
    const float before = money().cleanMoney.value;
    press("BuilderSpeed");
    frames(1);
    EXPECT_FLOAT_EQ(money().cleanMoney.value, before) << "a maximum level sells nothing";
    EXPECT_EQ(speed.upgradable->GetUpgradeLevel(UpgradeType::builderSpeed), level);

    // Another tab puts the page away; the crew going home takes the world button with it.
    ASSERT_TRUE(press("Tab_0"));
    EXPECT_FALSE(shown("BuilderSpeed"));
    AreaBuilder::CurrentBuilder->Deactivate();
    frames(2);
    EXPECT_FALSE(builders.Shown());
    EXPECT_FALSE(press("Builder_Upgrades"));
}

TEST_F(UpgradeScreens, IndicesPastTheStripTakeTheLastAreaTab) {
    tabs().SelectTab(99, false);
    EXPECT_FALSE(tabs().currentTab->isGlobal);
    EXPECT_EQ(tabs().currentTab->index, 2);
    EXPECT_EQ(UpgradesManager::Instance()->areaIndex, 2);
    EXPECT_TRUE(area(2).isFocus);
    // An underground area numbered past the screens gets the last screen's tab, not one past it.
    AreaManager& p3 = area(2);
    p3.underground = true;
    p3.ind = 9;
    EXPECT_EQ(p3.TabIndex(), 2);
    p3.ind = 3;
    EXPECT_EQ(p3.TabIndex(), 0);
}

TEST_F(UpgradeScreens, ThePyramidPopupChecksBalanceAndBuildAtTheClick) {
    AreaManager& p2 = area(1);
    press("Tab_1");
    seconds(0.5f);
    // Affordable but not built: no sale.
    money().cleanMoney.Increment(6000);
    ASSERT_TRUE(press("Tab_1"));
    seconds(0.3f);
    EXPECT_FALSE(popup().canBeBought);
    EXPECT_FALSE(popup().Purchase());
    EXPECT_FALSE(p2.isUnlocked);

    p2.StartBuilding();
    p2.blocksDelivered = p2.blocksNeeded;
    frames(1);
    EXPECT_TRUE(popup().canBeBought);
    // The money goes elsewhere before the tap: the stale look must not sell.
    money().cleanMoney.Consume(5990);
    const float poor = money().cleanMoney.value;
    EXPECT_FALSE(popup().Purchase());
    EXPECT_FALSE(p2.isUnlocked);
    EXPECT_FLOAT_EQ(money().cleanMoney.value, poor);
    EXPECT_FALSE(popup().canBeBought);

    money().cleanMoney.Increment(5000);
    frames(1);
    seconds(0.2f);
    const float rich = money().cleanMoney.value;
    ASSERT_TRUE(press("Buy_Pyramid"));
    EXPECT_TRUE(p2.isUnlocked);
    EXPECT_FLOAT_EQ(money().cleanMoney.value, rich - 5000);
    EXPECT_TRUE(tabs().tabs[1]->unlocked);
    EXPECT_EQ(textUnder("Tab_1", "Number"), "2");
    seconds(0.3f);
    EXPECT_FALSE(popup().object().activeSelf());
    // The surface pages now show the second pyramid.
    EXPECT_TRUE(shown("Upgrade_P2_Organs_0"));
}

TEST_F(UpgradeScreens, PagesAndFacilitiesFollowEachOther) {
    eng::PageScroller& pages = *tabs().surfaceVerticalScrollSnap;
    // A tap on a facility turns the pages to its page (Houses first, the altar last).
    facility(0, "Wrap").facilityCollider->Focus(false, false);
    EXPECT_EQ(pages.currentPage(), 4);
    facility(0, "Houses").facilityCollider->Focus(false, false);
    EXPECT_EQ(pages.currentPage(), 0);
    // Turning the pages focuses the facility of the page in view.
    pages.goToPage(3);
    EXPECT_TRUE(facility(0, "Salt").facilityCollider->isFocus);
    EXPECT_FALSE(facility(0, "Houses").facilityCollider->isFocus);
}

TEST_F(UpgradeScreens, TheUndergroundPagesShowWhenTheFloorSwitches) {
    EXPECT_FLOAT_EQ(tabs().undergroundUpgradesGroup->alpha, 0);
    ProductionHooks::FloorSwitched(true);
    redraw();
    EXPECT_FLOAT_EQ(tabs().undergroundUpgradesGroup->alpha, 1);
    EXPECT_FLOAT_EQ(surfacePages().alpha, 0);
    // One button for the negotiation table and for the money store, whatever their spots; the laundry's
    // owned spot and the next one.
    ASSERT_TRUE(shown("Upgrade_U1_Negotiation_0"));
    EXPECT_FALSE(shown("Upgrade_U1_Negotiation_1"));
    EXPECT_EQ(button("Upgrade_U1_Negotiation_0").valueText->text.rfind("Rate: ", 0), 0u)
        << button("Upgrade_U1_Negotiation_0").valueText->text;
    ASSERT_TRUE(shown("Upgrade_U1_MoneyStore_0"));
    EXPECT_EQ(button("Upgrade_U1_MoneyStore_0").valueText->text.rfind("Capacity: ", 0), 0u);
    EXPECT_TRUE(shown("Upgrade_U1_Laundry_0"));
    EXPECT_TRUE(shown("Upgrade_U1_Laundry_1"));
    ProductionHooks::FloorSwitched(false);
    EXPECT_FLOAT_EQ(surfacePages().alpha, 1);
}

}  // namespace
}  // namespace game
