#include "core/PlayerDataJson.h"
#include "engine/platform/DateTime.h"
#include "tests/ui/LongGameScene.h"

namespace game {
namespace {

// Without a production layer in the scene no area counts as unlocked, so these tests offer through the
// screen itself, and check the record's part (minutes x areas x 2) on the data manager.
class Offline : public testing::LongGameScene {
protected:
    void storeRecord(double secondsAway, bool removedDone) {
        PlayerData r;
        r.lastLogin = eng::formatLocalDateTime(clock.now());
        if (removedDone) r.completedTutorials = {"Removed"};
        prefs.setString("Save_Data", PlayerDataJson::Write(r));
        clock.advanceSeconds(secondsAway);
    }
    bool visible() { return offline->container->activeSelf(); }
};

TEST_F(Offline, TheOfferNeedsTimeAwayAnUnlockedAreaAndTheRemovedStep) {
    struct Case {
        double away;
        bool removedDone;
        int areas, offered;
    };
    for (const Case& c : {Case{600, true, 2, 40}, Case{600, false, 2, 0}, Case{59, true, 2, 0},
                          Case{600, true, 0, 0}, Case{-600, true, 2, 0}}) {
        storeRecord(c.away, c.removedDone);
        enter();
        EXPECT_FALSE(visible());  // no production layer here: nothing unlocked, nothing shown
        EXPECT_EQ(data->CalculateOfflineGains(c.areas), c.offered) << c.away << " " << c.removedDone;
        headless.reset();
        LongGameScene::TearDown();
        LongGameScene::SetUp();
    }
}

TEST_F(Offline, AnOfferIsCollectedOnceAndCountsTowardsTheAscension) {
    enter();
    offline->SetOfflineGains(1000.7f);
    EXPECT_TRUE(visible());
    EXPECT_TRUE(offline->HasOffer());
    EXPECT_EQ(offline->valueGained, 1000);
    EXPECT_GE(offline->secondValueGained, 8000);
    EXPECT_LE(offline->secondValueGained, 11000);
    money->rateWindowSeconds = 5;
    money->dirtyMoney.Increment(50);  // earned: 10 a second over the window
    const float clean = money->cleanMoney.value, dirty = money->dirtyMoney.value;
    offline->acceptButton->click();
    offline->acceptButton->click();  // the screen is still visible: a second press credits nothing
    offline->CloseAnimation();
    EXPECT_EQ(money->cleanMoney.value, clean + 1000);
    EXPECT_EQ(money->dirtyMoney.value, dirty + float(offline->secondValueGained));
    EXPECT_EQ(data->Player_Data.totalMoneyEarned, 1000.0f);
    // The lump is collected, not earned: the HUD's rate still shows what production earns.
    EXPECT_FLOAT_EQ(money->DirtyMoneyTotalRate(), 10.0f);
    // Stored at once: a kill now neither loses the money nor offers it again.
    const PlayerData stored = *PlayerDataJson::Read(prefs.getString("Save_Data"));
    EXPECT_EQ(stored.cleanMoney, clean + 1000);
    EXPECT_EQ(stored.lastLogin, eng::formatLocalDateTime(clock.now()));
    seconds(1.5f);
    EXPECT_FALSE(visible());

    offline->SetOfflineGains(0.9f);  // truncates to nothing: never shown
    EXPECT_FALSE(visible());
    EXPECT_FALSE(offline->HasOffer());
}

}  // namespace
}  // namespace game
