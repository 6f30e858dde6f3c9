/*
 * Moves the train along the slope and compares the meter's two sliders, the run's progress and the
 * best mark, with the value kept in prefs under one key. A test first gives the meter time to find
 * the end of the slope and set up; after that each move is followed by one frame, so the meter has
 * read the position before anything is checked. Reloading the scene plays the part of the next
 * run, because prefs outlive it.
 */
#include <string>

#include "tests/ui/HudScene.h"

namespace game {
namespace {

class Meter : public testing::HudScene {
protected:
    static constexpr const char* kKey = "HighScore";

    // The meter looks for the end of the slope 0.5 s after it starts and sets up 0.25 s after that.
    void enterAndSettle(testing::HudOptions options = {}) {
        enter(options);
        seconds(1);
    }
    void reloadAndSettle() {
        reloadScene();
        seconds(1);
    }
    // Moves the train and runs the frame the meter sees it in.
    void trainAt(float z) {
        eng::Vec3 p = train->position();
        p.z = z;
        train->setPosition(p);
        frames(1);
    }
    eng::Slider& progress() { return *meter->progressBar; }
    eng::Slider& best() { return *meter->checkPointBar; }
    bool shown() { return progress().object().activeSelf(); }
    // The -1 fallback keeps a missing key apart from a stored 0, which is what a cleared level
    // leaves behind.
    float stored() { return prefs.getFloat(kKey, -1); }
};

TEST_F(Meter, ShowsItselfOnceItHasFoundTheEndOfTheSlope) {
    enter();
    EXPECT_FALSE(shown());
    // 0.7 s is past the search at 0.5 s but short of the setup at 0.75 s; the further 0.1 s makes
    // 0.8 s.
    seconds(0.7f);
    EXPECT_FALSE(shown()) << "set up 0.25 s after the search";
    seconds(0.1f);
    EXPECT_TRUE(shown());
    EXPECT_EQ(progress().minValue(), kTrainStartZ);
    EXPECT_EQ(progress().maxValue(), kEndZ);
    EXPECT_EQ(best().minValue(), kTrainStartZ);
    EXPECT_EQ(best().maxValue(), kEndZ);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(progress().transform().localScale().x, 1);
}

TEST_F(Meter, FirstRunEverTheBestMarkFollowsTheTrainAndIsStoredEveryFrameItGrows) {
    enterAndSettle();
    // Counted after the setup, so only flushes made while the train moves would show up in the
    // last check.
    const int flushes = prefs.flushCount();
    trainAt(0.5f);
    EXPECT_FALSE(prefs.hasKey(kKey)) << "nothing stored before the progress passes 1";
    EXPECT_FLOAT_EQ(best().value(), 0.5f);
    for (float z : {1.5f, 7.0f, 30.0f}) {
        trainAt(z);
        EXPECT_FLOAT_EQ(stored(), z);
        EXPECT_FLOAT_EQ(best().value(), z);
        EXPECT_FLOAT_EQ(progress().value(), z);
    }
    // Rolling back lowers only the progress bar.
    trainAt(12);
    EXPECT_FLOAT_EQ(progress().value(), 12);
    EXPECT_FLOAT_EQ(best().value(), 30);
    EXPECT_FLOAT_EQ(stored(), 30);
    // Past the end of the slope the mark stops at the end.
    trainAt(kEndZ + 40);
    EXPECT_FLOAT_EQ(stored(), kEndZ);
    EXPECT_EQ(prefs.flushCount(), flushes) << "the record's save flushes the store, not the meter";
}

TEST_F(Meter, ARunShortOfTheBestLeavesItAndTheNextRunStartsThere) {
    // Must be in prefs before the scene starts, since the mark is set from it.
    prefs.setFloat(kKey, 60);
    enterAndSettle();
    EXPECT_FLOAT_EQ(best().value(), 60);
    trainAt(40);
    meter->HideProgressBar();  // the run ended
    trainAt(45);
    EXPECT_FALSE(shown());
    EXPECT_FLOAT_EQ(stored(), 60);
    EXPECT_FLOAT_EQ(best().value(), 60);

    reloadAndSettle();
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(best().value(), 60);
    trainAt(59);
    EXPECT_FLOAT_EQ(stored(), 60);
    trainAt(70);
    EXPECT_FLOAT_EQ(stored(), 70);
    EXPECT_FLOAT_EQ(best().value(), 70);
}

TEST_F(Meter, AClearedLevelStartsTheNextFromZero) {
    enterAndSettle();
    trainAt(kEndZ);
    ASSERT_FLOAT_EQ(stored(), kEndZ);
    meter->ResetHighScore();
    EXPECT_FALSE(shown());
    EXPECT_EQ(stored(), 0);
    trainAt(kEndZ - 10);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(progress().value(), kEndZ) << "tracking stopped with the clear";

    reloadAndSettle();
    EXPECT_EQ(best().value(), 0);
    // The key now exists with 0, so 0.25 is stored at once, while on the first run ever 0.5 was
    // not.
    trainAt(0);
    EXPECT_EQ(stored(), 0);
    trainAt(0.25f);
    EXPECT_FLOAT_EQ(stored(), 0.25f) << "the best mark grows from 0 again";
    EXPECT_FLOAT_EQ(best().value(), 0.25f);
}

TEST_F(Meter, WithoutAnEndOfSlopeItStaysHiddenAndStoresNothing) {
    enterAndSettle({.endTrigger = false});
    // A second more than the usual settling, so the bar is not merely late.
    seconds(1);
    trainAt(20);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(prefs.hasKey(kKey));
}

}  // namespace
}  // namespace game
