/*
 * These tests raise the static events that report upgrades and cleaned money, then check the
 * missions' progress, the popup's rows, the player's XP and the notification. Upgrade events carry
 * a running total that replaces the old one, while cleaned money arrives in amounts that are added
 * up. Progress alone pays nothing: XP comes from claiming, one level at a time. The later tests
 * take that progress through the saved record and a reload, and through saved lists that are
 * empty, short or out of range.
 */
#include "core/PlayerDataJson.h"
#include "production/ProductionTypes.h"
#include "production/WorkSpotKinds.h"
#include "tests/ui/LongGameScene.h"

namespace game {
namespace {

// The scene is entered within SetUp, so a test here starts with the managers cached and the
// standard tables already built in.
class Missions : public testing::LongGameScene {
protected:
    void SetUp() override {
        LongGameScene::SetUp();
        enter();
    }
    // An index outside the list throws instead of reading past the end, here and in row().
    Mission& mission(size_t i) { return *missions->missions.at(i); }
    MissionButton& row(size_t i) { return *missionPopup->missionButtons.at(i); }
    int starsOn(size_t i) {
        int n = 0;
        // activeSelf() reads the star's own flag, so the count does not depend on whether the
        // objects above it are active.
        for (const auto& s : row(i).stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    bool notified() { return MissionNotification::Instance()->shown(); }
};

TEST_F(Missions, ALadderIsClaimedLevelByLevelAgainstOneRunningTotal) {
    ASSERT_EQ(missions->missions.size(), 3u);
    EXPECT_FALSE(notified());
    EXPECT_FALSE(missionPopup->claimAll->interactable);
    EXPECT_EQ(row(0).description->text, "Reach 10");

    NegotiationSpot::OnUpgrade(25);  // a population total: targets 10, 20, 40
    EXPECT_TRUE(notified());
    EXPECT_TRUE(missionPopup->claimAll->interactable);
    // A total of 25 covers two targets, yet a claim takes a single level: 5 XP for the 10, then 10
    // XP for the 20, which makes 15.
    row(0).Claim();
    EXPECT_EQ(game->currentPlayerXP, 5);
    EXPECT_EQ(mission(0).missionLevel, 1);
    EXPECT_EQ(mission(0).currentValueToTarget, 25.0f);  // claiming does not reset the total
    row(0).Claim();
    EXPECT_EQ(game->currentPlayerXP, 15);
    EXPECT_EQ(game->Player_Level, 1);  // 10 XP reached the first level
    row(0).Claim();  // 25 of 40: nothing
    EXPECT_EQ(game->currentPlayerXP, 15);
    EXPECT_EQ(mission(0).missionLevel, 2);
    EXPECT_FALSE(notified());
    EXPECT_FALSE(row(0).button->interactable);
    EXPECT_EQ(row(0).description->text, "Reach 40");

    // Landing exactly on the target counts as reaching it. The last level pays 20, taking the XP
    // from 15 to 35.
    NegotiationSpot::OnUpgrade(40);
    row(0).Claim();
    EXPECT_TRUE(mission(0).missionComplete);
    EXPECT_EQ(game->currentPlayerXP, 35);
    seconds(0.5f);  // the star's pop
    EXPECT_EQ(starsOn(0), 3);
    EXPECT_TRUE(row(0).maxed->activeSelf());
    EXPECT_FALSE(row(0).button->interactable);
    NegotiationSpot::OnUpgrade(90);  // past the last target: progress has stopped
    EXPECT_EQ(mission(0).currentValueToTarget, 40.0f);
    row(0).Claim();
    EXPECT_EQ(game->currentPlayerXP, 35);

    // The vault takes totals too; claim-all claims every row that has a reward waiting.
    MoneySpot::OnUpgrade(12);
    // Only the vault has something to pay: its 12 passes the first target of 10, so 5 XP brings 35
    // to 40. The gang's mission is complete and the laundry's has not moved.
    missionPopup->ClaimAll();
    EXPECT_EQ(mission(1).missionLevel, 1);
    EXPECT_EQ(game->currentPlayerXP, 40);
}

TEST_F(Missions, LaunderingCountsOnlyOnceTheRemovedStepIsDoneAndAccumulates) {
    // Money cleaned before the step is done is dropped, not kept for later: the total further down
    // is 4 + 6 = 10, without this 100.
    ConsumableManager::OnMoneyCleaned(100);
    EXPECT_EQ(mission(2).currentValueToTarget, 0.0f);
    data->Player_Data.completedTutorials = {"Removed"};
    // Declared before the subscription whose handler writes to it, so it is destroyed after that
    // subscription.
    std::vector<TutorialStepName> asked;
    eng::Subscription s = ProductionHooks::AddStep.subscribe([&](TutorialStepName n) { asked.push_back(n); });
    ConsumableManager::OnMoneyCleaned(4);
    ConsumableManager::OnMoneyCleaned(6);
    EXPECT_EQ(mission(2).currentValueToTarget, 10.0f);
    // Two amounts were cleaned, but the step is asked for just once.
    EXPECT_EQ(asked, std::vector<TutorialStepName>{TutorialStepName::Removed});
    // Claiming while the tutorial shows the step moves the step on.
    int changed = 0;
    eng::Subscription c = ProductionHooks::ChangeStep.subscribe([&] { ++changed; });
    // build() adds no tutorial manager, so the test sets the step on show by hand before claiming.
    ProductionHooks::currentStep = TutorialStepName::Removed;
    row(2).Claim();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(mission(2).missionLevel, 1);
}

TEST_F(Missions, ProgressTravelsInTheRecordAndTheRowsOfAGoneSceneHearNothing) {
    NegotiationSpot::OnUpgrade(25);
    row(0).Claim();
    MoneySpot::OnUpgrade(7);
    data->SaveData();
    // Parsed back from the stored text, so this checks what was written and not the live missions.
    const PlayerData stored = *PlayerDataJson::Read(prefs.getString("Save_Data"));
    ASSERT_EQ(stored.missionsInfo.missionsInfosToSaves.size(), 3u);
    // The fields are the level, the running total and whether the mission is complete. One claim
    // out of a total of 25 gives {1, 25, false}.
    EXPECT_EQ(stored.missionsInfo.missionsInfosToSaves[0], (MissionsInfosToSave{1, 25, false}));
    EXPECT_EQ(stored.missionsInfo.missionsInfosToSaves[1], (MissionsInfosToSave{0, 7, false}));

    reload();
    frames(1);
    lookUp();
    EXPECT_EQ(mission(0).missionLevel, 1);
    EXPECT_EQ(mission(0).currentValueToTarget, 25.0f);
    EXPECT_EQ(mission(1).currentValueToTarget, 7.0f);
    EXPECT_TRUE(notified());  // level 1 of the gang (20) is reached
    // One mission per asset after the reload: the old scene's ones left their events with it.
    NegotiationSpot::OnUpgrade(30);
    EXPECT_EQ(mission(0).currentValueToTarget, 30.0f);
    // The count is needed as well: a leftover mission also hearing the event would not alter the
    // value read above.
    EXPECT_EQ(NegotiationSpot::OnUpgrade.subscriberCount(), 1u);
}

TEST_F(Missions, AnEmptyOrShortSavedListStartsTheRestFresh) {
    struct Case {
        std::vector<MissionsInfosToSave> saved;
        int firstLevel;
        bool firstComplete;
    };
    // An empty list starts at level 0, and a valid entry is taken as saved. Level 7 lies beyond
    // the three-level ladder, so it is held at the last index, 2, and the mission counts as
    // complete. No case has more than one entry, so the second mission must start fresh in each.
    for (const Case& c : {Case{{}, 0, false}, Case{{{1, 15, false}}, 1, false}, Case{{{7, 99, false}}, 2, true}}) {
        // Load must not let the asset's own leftover level through: with nothing saved, the
        // mission is expected at 0, not 2.
        missionSos[0]->missionLevel = 2;  // left over from an earlier load
        MissionsInfo info{c.saved};
        // The same manager loads all three cases in turn, so each load must also replace what the
        // one before it left.
        missions->Load(&info);
        EXPECT_EQ(mission(0).missionLevel, c.firstLevel) << c.saved.size();
        EXPECT_EQ(mission(0).missionComplete, c.firstComplete) << c.saved.size();
        EXPECT_EQ(mission(1).missionLevel, 0);
        EXPECT_EQ(mission(1).currentValueToTarget, 0.0f);
    }
}

}  // namespace
}  // namespace game
