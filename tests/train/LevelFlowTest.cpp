#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PlayerDataJson.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "tests/train/TrainFixture.h"

namespace game {
namespace {

class LevelFlow : public testing::TrainScene {
protected:
    // Enters with the record naming this level, as after an earlier session.
    void enterAtLevel(int index, testing::TrainSceneOptions options = {}) {
        PlayerData record;
        record.currentLevel = index;
        prefs->setString("Save_Data", PlayerDataJson::Write(record));
        enter(options);
    }
    void moveTrainInto(eng::SceneObject* volume) {
        body->transform().setPosition(volume->transform().position());
        headless->frames(2);
    }
    int savedLevel() const {
        const auto saved = PlayerDataJson::Read(stored());
        return saved ? saved->currentLevel : -100;
    }
    bool unlocked(ItemType t) const { return fuel.GetItemType(t)->isUnlocked; }
    bool onlySlopeShown(int i) const {
        for (int k = 0; k < 3; ++k)
            if (slope(k)->activeSelf() != (k == i)) return false;
        return true;
    }
};

TEST_F(LevelFlow, TheRecordsLevelIsShownAndNumberedFromOne) {
    enterAtLevel(1);
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_TRUE(onlySlopeShown(1));
    EXPECT_EQ(level->levelText->text, "LEVEL 2");
    // Level 1 has no scenery: none is shown, the slope still is.
    EXPECT_FALSE(scenery(0)->activeSelf());
    EXPECT_FALSE(scenery(2)->activeSelf());
}

TEST_F(LevelFlow, ClearingRunsItsStepsInOrder) {
    enterAtLevel(1);
    go();
    headless->seconds(1);
    const int savesBefore = prefs->flushCount();
    struct Seen {
        bool buttonShown, paid, runOn, unlocked;
        int saves, index;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        seen.push_back({ui()->resetButton->activeSelf(), game->gains > 0, train->enableMovemet,
                        unlocked(ItemType::Oil), prefs->flushCount() - savesBefore, level->currentLevel});
    };
    eng::Subscription designer = level->OnLevelEndEvent.subscribe(look);
    eng::Subscription action = LevelController::OnLevelEndAction.subscribe(look);  // after the train's two
    eng::Log::Capture log;
    ASSERT_TRUE(ui()->resetButton->activeSelf());

    moveTrainInto(endTrigger(1));
    ASSERT_EQ(seen.size(), 2u);
    // The designer event: restart control hidden and the record saved, nothing paid yet.
    EXPECT_FALSE(seen[0].buttonShown);
    EXPECT_EQ(seen[0].saves, 1);
    EXPECT_FALSE(seen[0].paid);
    EXPECT_TRUE(seen[0].runOn);
    // The action: the train stopped, paid and saved; the unlock and the advance are still to come.
    EXPECT_TRUE(seen[1].paid);
    EXPECT_FALSE(seen[1].runOn);
    EXPECT_EQ(seen[1].saves, 2);
    EXPECT_FALSE(seen[1].unlocked);
    EXPECT_EQ(seen[1].index, 1);
    // Then the reward, the advance and the last save.
    EXPECT_TRUE(unlocked(ItemType::Oil));
    EXPECT_EQ(level->currentLevel, 2);
    EXPECT_EQ(savedLevel(), 2);
    EXPECT_EQ(log.count("Show Review Prompt"), 1) << "the second level was cleared";

    EXPECT_TRUE(level->levelClear);
    EXPECT_FALSE(endTrigger(1)->activeSelf()) << "fires once";
    EXPECT_FLOAT_EQ(game->gains, 2 * train->travelDistance * 10);
    EXPECT_FLOAT_EQ(money->cleanMoney.value, game->gains);
    EXPECT_FLOAT_EQ(body->drag(), 2.6f);
    EXPECT_FLOAT_EQ(train->currentFuel, train->MaxFuel()) << "tank refilled";

    // Running on past the clear into the fall-out zone changes nothing.
    const float paid = money->cleanMoney.value;
    moveTrainInto(fallOut(1));
    EXPECT_FLOAT_EQ(money->cleanMoney.value, paid);
    EXPECT_TRUE(level->levelClear);
    EXPECT_TRUE(fallOut(1)->activeSelf());
}

TEST_F(LevelFlow, OnlyTheSecondLevelAsksForAReview) {
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE("level index " + std::to_string(index));
        TearDown();
        SetUp();
        enterAtLevel(index);
        eng::Log::Capture log;
        level->OnLevelComplete();
        EXPECT_EQ(log.count("Show Review Prompt"), index == 1 ? 1 : 0);
    }
}

TEST_F(LevelFlow, AfterTheLastLevelPlayStartsAgainAtTheFirst) {
    enterAtLevel(2);
    level->OnLevelComplete();
    EXPECT_TRUE(unlocked(ItemType::Electric));
    EXPECT_EQ(level->currentLevel, 0);
    EXPECT_EQ(savedLevel(), 0);
    reload();
    EXPECT_TRUE(onlySlopeShown(0));
    EXPECT_EQ(level->levelText->text, "LEVEL 1");
    EXPECT_TRUE(scenery(0)->activeSelf());
}

TEST_F(LevelFlow, ASavedLevelPastTheListPlaysAndRewardsTheLast) {
    enterAtLevel(7);
    EXPECT_TRUE(onlySlopeShown(2));
    EXPECT_TRUE(scenery(2)->activeSelf());
    EXPECT_EQ(level->currentSetup().itemToUnlock.itemType, ItemType::Electric);
    level->OnLevelComplete();
    EXPECT_TRUE(unlocked(ItemType::Electric));
    EXPECT_EQ(level->currentLevel, 0);

    // A scenery list shorter than the levels: the missing entries count as empty.
    level->exteriors.resize(1);
    level->Load(2);
    EXPECT_TRUE(onlySlopeShown(2));
    EXPECT_FALSE(scenery(0)->activeSelf());
}

// A saved index past either end plays the nearest level, numbered as that level, and the record as it was
// is kept before a save writes the nearest index over it.
TEST_F(LevelFlow, ASavedLevelOutOfRangeIsClampedWhereItIsRead) {
    struct Case {
        int saved;
        int played;
    };
    bool entered = false;
    for (const Case& c : {Case{-5, 0}, Case{2147483647, 2}, Case{-2147483647 - 1, 0}}) {
        SCOPED_TRACE(c.saved);
        prefs->deleteKey(DataManager::kDamagedKey);
        PlayerData record;
        record.currentLevel = c.saved;
        const std::string text = PlayerDataJson::Write(record);
        prefs->setString("Save_Data", text);
        if (entered)
            reload();
        else
            enter();
        entered = true;
        EXPECT_EQ(level->currentLevel, c.played);
        EXPECT_EQ(level->levelText->text, "LEVEL " + std::to_string(c.played + 1));
        EXPECT_TRUE(onlySlopeShown(c.played));
        EXPECT_EQ(DataManager::Instance()->Player_Data.currentLevel, c.played);
        EXPECT_EQ(prefs->getString(DataManager::kDamagedKey), text);
        level->OnLevelComplete();
        EXPECT_EQ(savedLevel(), c.played == 2 ? 0 : c.played + 1);
    }
}

TEST_F(LevelFlow, ALevelWithoutARewardStillCompletes) {
    enterAtLevel(0);
    level->OnLevelComplete();
    EXPECT_FALSE(unlocked(ItemType::Oil));
    EXPECT_FALSE(unlocked(ItemType::Electric));
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_EQ(savedLevel(), 1);
}

TEST_F(LevelFlow, TriggersIgnoreBodiesNotTaggedTrain) {
    enter();
    go();
    headless->frames(5);
    for (eng::SceneObject* volume : {endTrigger(0), fallOut(0)}) {
        eng::SceneObject& crate = world().createObject("Crate");
        crate.setTag("Crate");
        crate.transform().setPosition(volume->transform().position());
        crate.addComponent<eng::Rigidbody>().setUseGravity(false);
        crate.addComponent<eng::BoxCollider>();
        headless->frames(2);
        EXPECT_TRUE(volume->activeSelf());
        world().destroy(crate);
    }
    EXPECT_FALSE(level->levelClear);
    EXPECT_TRUE(train->enableMovemet);
    EXPECT_EQ(money->cleanMoney.value, 0);
    EXPECT_EQ(level->currentLevel, 0);
}

TEST_F(LevelFlow, AFallOutZoneFailsTheRunWithFuelLeft) {
    enter();
    go();
    headless->seconds(0.5f);
    moveTrainInto(fallOut(0));
    EXPECT_FALSE(train->enableMovemet);
    EXPECT_GT(train->currentFuel, 0);
    EXPECT_FALSE(level->levelClear);
    EXPECT_FALSE(fallOut(0)->activeSelf());
    EXPECT_FLOAT_EQ(money->cleanMoney.value, train->travelDistance * 10);
    EXPECT_EQ(level->currentLevel, 0);
    // The powered run is over: the stop check must not pay it again once the tank is dry.
    const float paid = money->cleanMoney.value;
    headless->seconds(3);
    EXPECT_FLOAT_EQ(money->cleanMoney.value, paid);
}

TEST_F(LevelFlow, StartAndRestartControls) {
    enter();
    EXPECT_TRUE(game->canFocus);
    ui()->StartGame();
    EXPECT_FALSE(game->canFocus);

    const int saves = prefs->flushCount();
    ui()->ShowRestartButton(true);
    EXPECT_TRUE(ui()->resetButton->activeSelf());
    ui()->ShowRestartButton(false);
    EXPECT_FALSE(ui()->resetButton->activeSelf());
    EXPECT_EQ(prefs->flushCount(), saves + 2);
}

TEST_F(LevelFlow, RestartReloadsTheRunSceneByName) {
    enterAtLevel(1);
    const eng::Ref<LevelController> old = level;
    const int loads = headless->engine().scenes().loadsCompleted();
    level->RestartGame();
    headless->frames(3);
    EXPECT_EQ(headless->engine().scenes().loadsCompleted(), loads + 1);
    EXPECT_EQ(headless->engine().scenes().activeSceneName(), "Ascentia");
    lookUp();
    EXPECT_FALSE(old) << "the old scene's controller went with it";
    EXPECT_NE(level, nullptr);
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_FALSE(level->levelClear);
}

// The loop of one run, from the pool to the next scene: the countdown's "GO!" is raised by the test until the
// HUD exists.
TEST_F(LevelFlow, AWholeRunOnTheTrack) {
    enter({.track = true, .endTriggerZ = 25});
    addItem(Category::Fuel, 4);       // a tank of 8: four seconds of burn
    addItem(Category::Power, 25);     // taps twice as strong
    addItem(Category::Earnings, 50);  // 15 per unit of distance
    headless->seconds(1);
    // Resting on its springs with gravity off while both probes see the track.
    EXPECT_FALSE(body->useGravity());
    EXPECT_NEAR(body->transform().position().y, 1.2f, 0.05f);
    EXPECT_LT(speed(), 0.01f);

    game->buttonPlayHit = true;
    ui()->StartGame();
    go();
    float lowest = 10, highest = -10;
    for (int i = 0; i < 600 && train->enableMovemet; ++i) {
        if (i % 15 == 0) tap();
        headless->frames(1);
        lowest = std::min(lowest, body->transform().position().y);
        highest = std::max(highest, body->transform().position().y);
    }
    ASSERT_FALSE(train->enableMovemet);
    ASSERT_TRUE(level->levelClear) << "reached z " << body->transform().position().z;
    EXPECT_GT(lowest, 1.0f);
    EXPECT_LT(highest, 1.4f);
    const float paid = 2 * train->travelDistance * 15;
    // The trigger's near face is at 24, the train's nose 1.5 ahead of its origin.
    EXPECT_NEAR(train->travelDistance, 22.5f, 0.5f);
    EXPECT_FLOAT_EQ(money->cleanMoney.value, paid);
    EXPECT_FLOAT_EQ(game->gains, paid);
    auto saved = PlayerDataJson::Read(stored());
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->cleanMoney, paid);
    EXPECT_EQ(saved->currentLevel, 1);
    EXPECT_TRUE(saved->firstTry);

    level->RestartGame();
    headless->frames(3);
    lookUp();
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_TRUE(onlySlopeShown(1));
    EXPECT_FLOAT_EQ(money->cleanMoney.value, paid);
    EXPECT_FALSE(game->buttonPlayHit);
    EXPECT_EQ(train->travelDistance, 0) << "a new run, a new train";
    EXPECT_FALSE(unlocked(ItemType::Oil)) << "level 0 unlocks nothing";
}

}  // namespace
}  // namespace game
