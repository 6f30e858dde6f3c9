/*
 * Drives experience gains through a scene with the three managers and checks the level reached,
 * the diamonds paid and the progress shown. The level table belongs to the fixture, not to the
 * scene, so it outlives a relaunch, while enter() fetches the manager pointers anew for each
 * scene. A test that needs a saved record has to store it before enter(), since the record has
 * been applied by the time enter() returns.
 */
#include <string>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PlayerDataJson.h"
#include "core/PlayerDataSO.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

class PlayerXP : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The relaunch test calls SetUp() a second time on the same fixture; without this guard
        // the table would grow to six levels.
        if (levels.playerLevels.empty())
            for (auto [xp, diamonds] : {std::pair{10, 1.0f}, {25, 2.0f}, {50, 3.0f}})
            levels.playerLevels.push_back({xp, Reward{{Consumable{diamonds, ConsumableType::Diamond}}}});
    }
    void enter() {
        startScene([this](eng::World& w) {
            eng::SceneObject& o = w.createObject("Managers");
            o.addComponent<GameManager>().playerDataSO = &levels;
            o.addComponent<ConsumableManager>();
            o.addComponent<DataManager>();
        });
        headless->frames(1);
        game = GameManager::Instance();
        money = ConsumableManager::Instance();
        // Counting starts after the first frame, so gained covers only what the test itself does
        // to the running scene.
        gained = 0;
        sub = GameManager::OnXPGained.subscribe([this] { ++gained; });
    }

    PlayerDataSO levels;
    GameManager* game = nullptr;
    ConsumableManager* money = nullptr;
    int gained = 0;
    eng::Subscription sub;
};

TEST_F(PlayerXP, OneGainPassesSeveralLevelsPayingEachRewardOnce) {
    enter();
    EXPECT_EQ(game->GetNextLevelCompletionRatio(), 0.0f);  // 0 XP: empty, even at level 0
    EXPECT_EQ(game->GetCurrentXPAsString(), "0/10");
    // 30 XP passes the requirements 10 and 25 but not 50, so two levels are gained in one call and
    // the event is still raised once.
    game->GainPlayerXP(30);
    EXPECT_EQ(game->Player_Level, 2);
    EXPECT_EQ(money->diamond.value, 3.0f);  // 1 and then 2
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(game->GetCurrentXPAsString(), "30/50");
    // Progress is measured from the last requirement passed, not from zero: (30 - 25) / (50 - 25)
    // = 0.2.
    EXPECT_FLOAT_EQ(game->GetNextLevelCompletionRatio(), 0.2f);
    ASSERT_EQ(game->GetNextlevelReward().consumables.size(), 1u);
    EXPECT_EQ(game->GetNextlevelReward().consumables[0].value, 3.0f);

    // Past the last requirement: the last level, and nothing more to show or pay.
    game->GainPlayerXP(500);
    EXPECT_EQ(game->Player_Level, 3);
    EXPECT_EQ(money->diamond.value, 6.0f);
    EXPECT_EQ(game->GetCurrentXPAsString(), "-/-");
    EXPECT_EQ(game->GetNextLevelCompletionRatio(), 0.0f);
    EXPECT_TRUE(game->GetNextlevelReward().consumables.empty());
    // The total already stands at 530, so a plain int addition would overflow here.
    game->GainPlayerXP(std::numeric_limits<int>::max());
    EXPECT_EQ(game->currentPlayerXP, std::numeric_limits<int>::max());  // saturates, never wraps negative
    EXPECT_EQ(money->diamond.value, 6.0f);
}

TEST_F(PlayerXP, ARelaunchRestoresXPAndLevelWithoutPayingTheRewardsAgain) {
    enter();
    game->GainPlayerXP(30);
    DataManager::Instance()->SaveData();
    ASSERT_EQ(PlayerDataJson::Read(stored())->diamond, 3.0f);

    headless.reset();  // quit without another save; the stored record stays
    SetUp();
    enter();
    EXPECT_EQ(game->currentPlayerXP, 30);
    EXPECT_EQ(game->Player_Level, 2);
    EXPECT_EQ(money->diamond.value, 3.0f);
    EXPECT_EQ(gained, 0);
    // The next level pays once it is reached, and only its own reward.
    game->GainPlayerXP(20);
    // 30 + 20 reaches the requirement of 50 exactly, which counts as passed: 3 restored diamonds
    // plus the third reward of 3.
    EXPECT_EQ(money->diamond.value, 6.0f);
}

TEST_F(PlayerXP, ASavedXPBelowZeroStartsFromNothing) {
    PlayerData r;
    r.playerXP = -40;
    prefs.setString("Save_Data", PlayerDataJson::Write(r));
    enter();
    EXPECT_EQ(game->currentPlayerXP, 0);
    EXPECT_EQ(game->Player_Level, 0);
}

}  // namespace
}  // namespace game
