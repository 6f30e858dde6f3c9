#include "core/PlayerDataJson.h"
#include "core/NumberFormatter.h"
#include "engine/platform/DateTime.h"
#include "tests/ui/LongGameScene.h"

namespace game {
namespace {

// Unlike a fixture that enters the scene in SetUp, this one leaves enter() to each test, so
// storeBoost() can run first.
class Boosts : public testing::LongGameScene {
protected:
    void SetUp() override { LongGameScene::SetUp(); }
    // A stored record with this boost, saved `away` seconds before now.
    void storeBoost(FlyingBoostData boost, double away) {
        PlayerData r;
        r.boostData = boost;
        // The login time is stamped before the clock moves on, so the difference found at entry is
        // exactly `away`: 600 s left and 120 s away should restore 480.
        r.lastLogin = eng::formatLocalDateTime(clock.now());
        prefs.setString("Save_Data", PlayerDataJson::Write(r));
        clock.advanceSeconds(away);
    }
};

TEST_F(Boosts, AGrantExtendsARunningBoostAndReplacesAnExpiredOne) {
    enter();
    struct Case {
        FlyingBoostData running;  // duration 0: expired
        FlyingBoostData offer;
        float multiplier;
        double left;
    };
    // A running boost adds the time: 100 + 300 = 400 at its old factor 2. With 0 left, the offer's
    // factor 3 and 300 s replace it.
    for (const Case& c : {Case{{2, 100, 120}, {3, 300, 300}, 2, 400},   // its own factor stays
                          Case{{2, 0, 120}, {3, 300, 300}, 3, 300},     // a fresh copy of the offer
                          Case{{0, 0, 0}, {2, 60, 60}, 2, 60}}) {
        boosts->currentActiveBoost = c.running;
        boosts->ActiveBoost(c.offer);
        ASSERT_TRUE(boosts->HasActiveBoost());
        EXPECT_EQ(boosts->currentActiveBoost->multiplier, c.multiplier);
        EXPECT_EQ(boosts->currentActiveBoost->duration, c.left);
        EXPECT_EQ(c.offer.duration, c.offer.originalDuration);  // the offer itself is never changed
    }
}

TEST_F(Boosts, TheBoostDoublesProductionPayForItsTimeInGameTime) {
    enter();
    GainsSO gains;
    // Facility1 in the one area pays 10, so factor 2 gives 20 while the boost runs and 10 after
    // it.
    gains.areas = {{"P1", {{FacilityType::Facility1, 10}}}};
    game->gainsSO = &gains;
    boosts->ActiveBoost({2, 1, 1});
    frames(1);
    EXPECT_EQ(game->GenerateMoney(0, FacilityType::Facility1, 0, 0), 20.0f);
    engine().time().setTimeScale(0);  // a paused game does not spend the boost
    // At 60 frames a second this is two seconds, twice the boost's length, so a boost counting
    // real time would have run out.
    frames(120);
    EXPECT_TRUE(boosts->HasActiveBoost());
    engine().time().setTimeScale(1);
    seconds(1.1f);
    EXPECT_FALSE(boosts->HasActiveBoost());
    EXPECT_EQ(boosts->currentActiveBoost->duration, 0.0);
    EXPECT_EQ(game->GenerateMoney(0, FacilityType::Facility1, 0, 0), 10.0f);
    // gains is a local of this test, so the manager's pointer to it is cleared before it goes out
    // of scope.
    game->gainsSO = nullptr;
}

TEST_F(Boosts, TheSavedBoostComesBackMinusTheTimeAwayNeverBelowZero) {
    struct Case {
        double left, away, expected;
    };
    // 600 - 700 stops at 0 instead of -100, and an hour backwards leaves 600 instead of adding up
    // to 4200.
    for (const Case& c : {Case{600, 120, 480}, Case{600, 700, 0}, Case{600, -3600, 600}}) {
        storeBoost({2, c.left, 600}, c.away);  // a negative time away: the clock was set back
        enter();
        ASSERT_TRUE(boosts->finishedSetup);
        ASSERT_TRUE(boosts->currentActiveBoost);
        EXPECT_NEAR(boosts->currentActiveBoost->duration, c.expected, 0.1) << c.away;
        EXPECT_EQ(boosts->HasActiveBoost(), c.expected > 0) << c.away;
        // Every save stores what is left.
        data->SaveData();
        EXPECT_NEAR(PlayerDataJson::Read(prefs.getString("Save_Data"))->boostData.duration, c.expected, 0.1);
        headless.reset();
        LongGameScene::TearDown();
        // The next case needs a fresh entry to load its own record. After the last case, this
        // SetUp gives the framework's own TearDown a fixture to take down.
        LongGameScene::SetUp();
    }
}

TEST_F(Boosts, APickupFliesFromAFreePointAndItsOfferIsGrantedOnce) {
    enter();
    boosts->delayBetweenSpawns = 2;
    eng::SceneObject& point = world().createObject("Spawn");
    point.addComponent<eng::RectTransform>();
    // With a single spawn point, a second pickup could come only from the point already in use.
    boosts->spawnPoints = {&point.addComponent<BoostSpawnPoint>()};
    boosts->flyingBoostTemplate = eng::Template<FlyingBoost>("pickup", [](eng::World& w, eng::Transform* parent) -> FlyingBoost& {
        eng::SceneObject& o = w.createObject("FlyingBoost", parent);
        o.addComponent<eng::RectTransform>();
        o.addComponent<eng::Button>();
        FlyingBoost& b = o.addComponent<FlyingBoost>();
        b.waypoints = {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}};
        return b;
    });
    seconds(2.1f);
    std::vector<FlyingBoost*> flying = world().findObjectsOfType<FlyingBoost>();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->Speed(), 5.0f);  // four points: five seconds
    // While it flies its point is taken: no second pickup from there.
    seconds(2.1f);
    // 4.2 s have passed, enough for a second delay of 2 s, but the first pickup has flown for only
    // about 2 s of its five.
    EXPECT_EQ(world().findObjectsOfType<FlyingBoost>().size(), 1u);
    flying[0]->object().getComponent<eng::Button>()->click();
    frames(1);
    // The pickup is gone a frame after the click, so the raw pointers in `flying` must not be used
    // from here on.
    EXPECT_TRUE(world().findObjectsOfType<FlyingBoost>().empty());
    FlyingBoostPopup& popup = *FlyingBoostPopup::Instance();
    EXPECT_EQ(popup.description->text, "Multiply your gains by 2x for " +
                                           NumberFormatter::Format(60, NumberFormat::Time, true));
    popup.WatchRv();
    popup.WatchRv();
    EXPECT_FALSE(popup.button->interactable);
    seconds(1.1f);
    ASSERT_TRUE(boosts->HasActiveBoost());
    // At most 1.1 s of the 60 can have been spent by now. A second grant from the repeated press
    // would extend the boost to nearly 120.
    EXPECT_NEAR(boosts->currentActiveBoost->duration, 60, 1.2);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(Boosts, TheVideoStandInCountsFiveSecondsBeforeItCanBeSkippedAndRunsItsCallbackOnce) {
    enter();
    FakeRvPopup& rv = *FakeRvPopup::Instance();
    int done = 0;
    rv.StartRv([&] { ++done; });
    std::vector<std::pair<std::string, float>> shown;
    const float start = now();
    for (int i = 0; i < 7 * 60; ++i) {
        // An entry is added only when the text changes, so each pair holds a text and the second
        // at which it was first seen.
        if (shown.empty() || shown.back().first != rv.timerTxt->text) shown.emplace_back(rv.timerTxt->text, now() - start);
        if (rv.timerTxt->text != "SKIP") {
            EXPECT_FALSE(rv.skipButton->interactable) << rv.timerTxt->text;
        }
        frames(1);
    }
    ASSERT_EQ(shown.size(), 6u);
    const char* expected[] = {"5", "4", "3", "2", "1", "SKIP"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(shown[i].first, expected[i]);
        // Index i is also the expected second: "5" at 0, "4" at 1, and "SKIP" at 5, each within
        // two frames.
        EXPECT_NEAR(shown[i].second, float(i), 2 * kFrame) << expected[i];
    }
    EXPECT_TRUE(rv.skipButton->interactable);
    rv.Hide();
    // The second Hide() checks that the callback is not run again once the first has used it.
    rv.Hide();
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace game
