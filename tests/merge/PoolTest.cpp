// Where new items enter the pool: the tutorial's fixed points first, then random spawn points.
#include <gtest/gtest.h>

#include "core/PlayerDataJson.h"
#include "engine/platform/Log.h"
#include "tests/merge/PoolFixture.h"

namespace game::testing {
namespace {

// Checks which transform PointToSpawn answers with for different numbers of spawn and tutorial
// points. layout only stores a callback in beforeWake, and mergeLearnt only writes the saved
// record, so a test calls them before start brings the scene up. The callback also copies the
// trimmed list into spawnPoints, and draws compares each answer with that copy to turn it into an
// index.
class PoolTest : public PoolFixture {
protected:
    // The scene's spawn points cut to n, and n tutorial points (made beside them).
    void layout(size_t spawns, size_t tutorial) {
        beforeWake = [this, spawns, tutorial](eng::World& w) {
            Pool& p = *w.findObjectOfType<Pool>();
            // resize can also lengthen the list, with empty entries, so ask for no more points
            // than the scene has.
            p.spawnPoints.resize(spawns);
            spawnPoints = p.spawnPoints;
            for (size_t i = 0; i < tutorial; ++i) {
                eng::SceneObject& o = w.createObject("Tutorial" + std::to_string(i), &p.transform());
                p.tutorialPos.emplace_back(&o.transform());
            }
        };
    }
    void mergeLearnt() {
        PlayerData record;
        record.completedTutorials = {"Merge"};
        prefs.setString("Save_Data", PlayerDataJson::Write(record));
    }
    // Which spawn point (or -1: a tutorial point, -2: the pool itself) each of n calls gives.
    std::vector<int> draws(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            eng::Transform* t = &pool().PointToSpawn();
            int which = t == &pool().transform() ? -2 : -1;
            for (size_t k = 0; k < spawnPoints.size(); ++k)
                if (spawnPoints[k].get() == t) which = int(k);
            out.push_back(which);
        }
        return out;
    }
};

TEST_F(PoolTest, TwoSpawnPointsAlternateStartingAwayFromTheDefaultPrevious) {
    mergeLearnt();
    layout(2, 0);
    start();
    // With two points, leaving out the previous one leaves a single choice. The previous index
    // begins at 0, so the draws must be 1, 0, 1 whatever the random numbers are.
    EXPECT_EQ(draws(3), (std::vector<int>{1, 0, 1}));
}

TEST_F(PoolTest, FourSpawnPointsNeverRepeatThePreviousOne) {
    mergeLearnt();
    start();
    // The choice is random, so a few draws could miss a repeat by luck. If four points were drawn
    // evenly with repeats allowed, 40 draws would pass only about once in 75,000 runs.
    const std::vector<int> got = draws(40);
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_GE(got[i], 0);
        if (i > 0) {
            EXPECT_NE(got[i], got[i - 1]);
        }
    }
}

TEST_F(PoolTest, ASingleSpawnPointIsTakenEveryTime) {
    mergeLearnt();
    layout(1, 0);
    start();
    EXPECT_EQ(draws(3), (std::vector<int>{0, 0, 0}));
}

TEST_F(PoolTest, BeforeTheMergeLessonTheTutorialPointsServeInOrderThenTheSpawnPoints) {
    layout(2, 3);
    start();
    std::vector<eng::Transform*> got;
    // draws would report -1 for each tutorial point, which hides their order, so the transforms
    // themselves are kept and compared.
    for (int i = 0; i < 3; ++i) got.push_back(&pool().PointToSpawn());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got[size_t(i)], pool().tutorialPos[size_t(i)].get()) << i;
    EXPECT_EQ(pool().pos, 3);
    // Used up before the lesson is done: items enter like in normal play.
    const std::vector<int> after = draws(2);
    EXPECT_GE(after[0], 0);
    EXPECT_GE(after[1], 0);
}

TEST_F(PoolTest, AfterTheMergeLessonTheTutorialPointsAreNotUsed) {
    mergeLearnt();
    layout(2, 3);
    start();
    EXPECT_EQ(draws(2), (std::vector<int>{1, 0}));
    EXPECT_EQ(pool().pos, 0);
}

TEST_F(PoolTest, WithoutSpawnPointsItemsEnterAtThePoolItselfAndThatIsLoggedOnce) {
    mergeLearnt();
    layout(0, 0);
    eng::Log::Capture log;
    start();
    EXPECT_EQ(draws(3), (std::vector<int>{-2, -2, -2}));
    EXPECT_EQ(log.count("no spawn point"), 1);
    const Item* bought = items().BuyItem(chains.item(Category::Fuel, ItemType::Coal, 1));
    EXPECT_EQ(bought->transform().parent(), &pool().transform());
}

}  // namespace
}  // namespace game::testing
