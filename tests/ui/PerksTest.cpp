#include "core/GlobalValues.h"
#include "production/ProductionProps.h"
#include "production/ProductionTypes.h"
#include "tests/ui/LongGameScene.h"

namespace game {
namespace {

class Perks : public testing::LongGameScene {
protected:
    void SetUp() override {
        LongGameScene::SetUp();
        enter();
    }
    void setBalance(float points) { data->Player_Data.prestigePoints = points; }
    bool shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
};

TEST_F(Perks, BranchesBuildTheirLevelButtonsInTheSidesOrder) {
    // The gains perk has levels 0..4 on the left: its branch builds 4, 3, 2; the others (right) ascend.
    std::vector<int> left;
    for (const auto& b : branch(PerkType::GainsBonus).levelButtons) left.push_back(b->LevelIndex());
    EXPECT_EQ(left, (std::vector<int>{4, 3, 2}));
    std::vector<int> right;
    for (const auto& b : branch(PerkType::TapBoost).levelButtons) right.push_back(b->LevelIndex());
    EXPECT_EQ(right, (std::vector<int>{2}));
    EXPECT_EQ(perksPanel->perkButtons.size(), 3u + 3u + 2u);
    EXPECT_EQ(perksPanel->GetPerkeMaxLevel(PerkType::GainsBonus), 4);
    EXPECT_EQ(perksPanel->GetPerkeMaxLevel(PerkType::none), 0);
}

TEST_F(Perks, TheInformationBoxOffersOnlyTheNextAffordableLevel) {
    struct Case {
        int owned;      // the gains perk's level
        float balance;
        int selected;   // level index of the button clicked
        bool locked, unavailable, buyShown, buyInteractable;
    };
    for (const Case& c : {
             Case{0, 10, 2, true, false, true, false},   // beyond the next: locked
             Case{0, 2, 1, false, true, true, false},    // next, 3 points needed
             Case{0, 3, 1, false, false, true, true},    // next and affordable
             Case{1, 5, 2, false, false, true, true},
             Case{2, 5, 1, false, false, false, false},  // owned: no buy button
             Case{4, 99, 4, false, false, false, false},  // bought out
         }) {
        perksPanel->gainsBonusLevel = c.owned;
        setBalance(c.balance);
        // A locked level first, so each case also shows the box recovering from it.
        levelButton(PerkType::GainsBonus, 4).On_Click();
        levelButton(PerkType::GainsBonus, c.selected).On_Click();
        const std::string at = "owned " + std::to_string(c.owned) + " selected " + std::to_string(c.selected);
        EXPECT_EQ(shown(box->lockedButton), c.locked) << at;
        EXPECT_EQ(shown(box->unavailable), c.unavailable) << at;
        EXPECT_EQ(buy().object().activeSelf(), c.buyShown) << at;
        if (c.buyShown) {
            EXPECT_EQ(buy().interactable, c.buyInteractable) << at;
        }
    }
}

TEST_F(Perks, BuyingRaisesTheLevelPaysThePriceAndRaisesProductionPay) {
    setBalance(4);
    EXPECT_EQ(GlobalValues::GainsBonusMultiplier(), 1.0f);
    levelButton(PerkType::GainsBonus, 1).On_Click();
    perksPanel->BuyPerk();
    EXPECT_EQ(perksPanel->GetPerkLevel(PerkType::GainsBonus), 1);
    EXPECT_EQ(data->Player_Data.gainsBonusLevel, 1);
    EXPECT_EQ(data->Player_Data.prestigePoints, 1.0f);
    EXPECT_FLOAT_EQ(GlobalValues::GainsBonusMultiplier(), 1.1f);
    // The box now shows level 1 owned; level 2 costs 5 and only 1 point is left.
    levelButton(PerkType::GainsBonus, 2).On_Click();
    EXPECT_TRUE(shown(box->unavailable));

    // A stale box (drawn while the balance still covered the price) must not drive the balance negative.
    setBalance(5);
    levelButton(PerkType::GainsBonus, 2).On_Click();
    ASSERT_TRUE(buy().interactable);
    setBalance(4);
    perksPanel->BuyPerk();
    EXPECT_EQ(perksPanel->GetPerkLevel(PerkType::GainsBonus), 1);
    EXPECT_EQ(data->Player_Data.prestigePoints, 4.0f);

    // The other two perks reach the tap boost and the altars' pay.
    setBalance(100);
    for (PerkType t : {PerkType::TapBoost, PerkType::AscensionBonus}) {
        levelButton(t, 1).On_Click();
        perksPanel->BuyPerk();
        perksPanel->BuyPerk();
        perksPanel->BuyPerk();  // past the top: nothing more
    }
    EXPECT_EQ(perksPanel->GetPerkLevel(PerkType::TapBoost), 2);
    EXPECT_EQ(GlobalValues::TapBoostPercent(), 40.0f);
    EXPECT_FLOAT_EQ(GlobalValues::AscencionBonusMultiplier(), 1.5f);
    EXPECT_EQ(data->Player_Data.prestigePoints, 100.0f - (1 + 2) - (2 + 4));
}

TEST_F(Perks, ProductionPayAppliesTheGainsPerkAndTheAltarsTheAscensionPerk) {
    GainsSO gains;
    gains.areas = {{"P1", {{FacilityType::Facility1, 10}, {FacilityType::FinalDelivery, 10}}}};
    game->gainsSO = &gains;
    EXPECT_FLOAT_EQ(game->GenerateMoney(0, FacilityType::Facility1, 0, 0), 10.0f);
    // A fresh scene reads the levels from the record: +25 % on production, +20 % on the altars.
    data->Player_Data.gainsBonusLevel = 2;
    data->Player_Data.ascencionBonusLevel = 1;
    data->SaveData();
    reload();
    frames(1);
    lookUp();
    game->gainsSO = &gains;
    EXPECT_FLOAT_EQ(game->GenerateMoney(0, FacilityType::Facility1, 0, 0), 12.5f);
    EXPECT_FLOAT_EQ(game->GenerateMoney(0, FacilityType::FinalDelivery, 0, 0), 12.0f);
    game->gainsSO = nullptr;
}

TEST_F(Perks, ALevelSavedPastTheTableCountsAsTheTopLevel) {
    data->Player_Data.tapBoostLevel = 9;
    data->SaveData();
    reload();
    frames(1);
    lookUp();
    EXPECT_EQ(perksPanel->GetPerkLevel(PerkType::TapBoost), 2);
    EXPECT_EQ(perksPanel->TapBoost(), 40.0f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(Perks, TheTemplesPressOpensThePanelAndTheTempleKnowsWhileItIsOpen) {
    EXPECT_FALSE(perksPanel->IsOpen());
    Temple::OnOpenPerks();
    seconds(0.3f);
    EXPECT_TRUE(perksPanel->IsOpen());
    EXPECT_TRUE(Temple::perksOpen) << "a second press must not open it again";
    perksPanel->Hide();
    seconds(0.3f);
    EXPECT_FALSE(Temple::perksOpen);
}

TEST_F(Perks, ThePanelOpensOnItsFirstBranchAndStaysWhileTheTutorialShowsTheRemovedStep) {
    perksPanel->Show();
    seconds(0.3f);
    EXPECT_TRUE(perksPanel->IsOpen());
    EXPECT_EQ(perksPanel->selectedPerkButton.get(), &levelButton(PerkType::TapBoost, 1));
    ProductionHooks::currentStep = TutorialStepName::Removed;
    perksPanel->Hide();
    perksPanel->ShowNextRunInfosPopup();
    seconds(0.3f);
    EXPECT_TRUE(perksPanel->IsOpen());
    EXPECT_FALSE(NextRunInfosPopup::Instance()->popup->IsOpen());
    ProductionHooks::currentStep = TutorialStepName::None;
    perksPanel->Hide();
    seconds(0.3f);
    EXPECT_FALSE(perksPanel->IsOpen());
}

}  // namespace
}  // namespace game
