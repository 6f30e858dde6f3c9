#include <algorithm>
#include <string>

#include "core/PlayerDataJson.h"
#include "core/TutorialHooks.h"
#include "engine/platform/Log.h"
#include "production/ProductionTypes.h"
#include "progression/Upgradable.h"
#include "progression/UpgradesSO.h"
#include "tests/ui/LongGameScene.h"

namespace game {
namespace {

class Ascension : public testing::LongGameScene {
protected:
    void SetUp() override {
        LongGameScene::SetUp();
        enter();
    }
    int logCount(const std::string& part) const { return log.count(part); }
    eng::Log::Capture log;
};

TEST_F(Ascension, ProductionPayCountsTowardsThePointsAndAsksForTheRemovedStepAt170) {
    std::vector<TutorialStepName> asked;
    eng::Subscription s = ProductionHooks::AddStep.subscribe([&](TutorialStepName n) { asked.push_back(n); });
    GameManager::OnProductionMoney(169);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(prestige->prestigePointToGet, 0.0f);
    GameManager::OnProductionMoney(2331);  // 2500 in all: a tie, to the even 2
    EXPECT_EQ(asked, std::vector<TutorialStepName>{TutorialStepName::Removed});
    EXPECT_EQ(prestige->prestigePointToGet, 2.0f);
    EXPECT_EQ(perksPanel->prestigePointsToGetTxt->text, "+ 2");
    EXPECT_TRUE(perksPanel->prestigeButton->interactable);
}

TEST_F(Ascension, CreditsResetsReloadsGreetsAndKeepsWhatStays) {
    PlayerData& r = data->Player_Data;
    r.prestigePoints = 1;
    r.tapBoostLevel = 1;
    r.completedTutorials = {"Removed"};
    r.L2_UpgradeCount = 3;
    r.boostData = {2, 30, 60};
    r.upgradableInfos = {{{2, 1}}};
    money->cleanMoney.value = 900;
    money->dirtyMoney.value = 70;
    game->GainPlayerXP(30);  // two levels: 3 diamonds
    money->diamond.value = 12;
    prefs.setString(DataManager::kAreasKey, "[]");
    UpgradesSO table;
    table.upgradesInfo.upgrades = {Upgrade{}};
    table.upgradesInfo.upgrades[0].level = 3;
    Upgradable& spot = world().createObject("Spot").addComponent<Upgradable>();
    spot.upgradesSO = &table;
    GameManager::OnProductionMoney(3500);
    ASSERT_EQ(prestige->prestigePointToGet, 4.0f);
    int triggerOff = 0, triggerOn = 0;
    eng::Subscription t = TutorialHooks::ToggleTutorialTrigger.subscribe([&](bool on) { ++(on ? triggerOn : triggerOff); });

    perksPanel->Prestige();
    perksPanel->Prestige();  // a second press while the loading screen covers the game
    // Stored at once, credit and zeroed total together: a kill now cannot grant the points again.
    const PlayerData stored = *PlayerDataJson::Read(prefs.getString("Save_Data"));
    EXPECT_EQ(stored.prestigePoints, 5.0f);
    EXPECT_EQ(stored.totalMoneyEarned, 0.0f);
    EXPECT_EQ(stored.prestigePointsInPreviousRun, 4.0f);
    EXPECT_EQ(stored.cleanMoney, 0.0f);
    EXPECT_EQ(stored.dirtyMoney, 0.0f);
    EXPECT_TRUE(stored.lastLogin.empty());
    EXPECT_EQ(stored.boostData, FlyingBoostData{});
    EXPECT_TRUE(stored.upgradableInfos.empty());
    EXPECT_FALSE(prefs.hasKey(DataManager::kAreasKey));
    EXPECT_EQ(table.upgradesInfo.upgrades[0].level, 0);
    EXPECT_FALSE(perksPanel->prestigeButton->interactable);
    // Pay during the loading screen belongs to no run.
    GameManager::OnProductionMoney(5000);

    // The loading screen waits on real time: a tutorial that holds time still cannot keep it up.
    engine().time().setTimeScale(0);
    ASSERT_TRUE(waitForReload());
    engine().time().setTimeScale(1);
    frames(1);
    const PlayerData& after = data->Player_Data;
    EXPECT_EQ(after.prestigePoints, 5.0f);
    EXPECT_EQ(after.totalMoneyEarned, 0.0f);
    EXPECT_EQ(after.tapBoostLevel, 1);
    EXPECT_EQ(after.completedTutorials, std::vector<std::string>{"Removed"});
    EXPECT_EQ(after.L2_UpgradeCount, 3);
    EXPECT_EQ(money->diamond.value, 12.0f);
    EXPECT_EQ(money->cleanMoney.value, 0.0f);
    EXPECT_EQ(game->currentPlayerXP, 30);
    EXPECT_EQ(game->Player_Level, 2);
    EXPECT_EQ(prestige->prestigePointToGet, 0.0f);
    EXPECT_EQ(perksPanel->prestigePointsToGetTxt->text, "+ 0");
    EXPECT_FALSE(PrestigeSystem::doingPrestige);
    EXPECT_EQ(logCount("Voce desbloqueou 4"), 1);

    // The greeting opens when the loading screen has uncovered the new scene, and closes on its button.
    for (int i = 0; i < 120 && !greeting->isOpen; ++i) frames(1);
    EXPECT_TRUE(greeting->isOpen);
    EXPECT_TRUE(greeting->container->activeSelf());
    // It says what the ascension was worth.
    ASSERT_TRUE(greeting->pointsGainedTxt);
    EXPECT_EQ(greeting->pointsGainedTxt->text, "+4");
    EXPECT_GE(triggerOff, 1);
    greeting->CloseAnimation();
    seconds(2.5f);
    EXPECT_FALSE(greeting->isOpen);
    EXPECT_FALSE(greeting->container->activeSelf());
    EXPECT_GE(triggerOn, 1);

    // A later entry into the scene in the same process leaves the total alone.
    GameManager::OnProductionMoney(1200);
    data->SaveData();
    reload();
    frames(1);
    lookUp();
    EXPECT_EQ(data->Player_Data.totalMoneyEarned, 1200.0f);
    EXPECT_EQ(prestige->prestigePointToGet, 1.0f);
    EXPECT_EQ(logCount("Voce desbloqueou"), 1);

    // The information popup shows the last grant beside the points to get now.
    perksPanel->ShowNextRunInfosPopup();
    EXPECT_EQ(NextRunInfosPopup::Instance()->laterPointsTxt->text, " +4");
    EXPECT_EQ(NextRunInfosPopup::Instance()->currentPointsTxt->text, "+1 ");
}

}  // namespace
}  // namespace game
