// The real executable on a fresh data directory, driven by scripts as a player would be: two Coal bought, one
// dragged onto the other, the game quit; the next launch finds what the merge made.
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "merge/ItemEvolutionSO.h"
#include "tests/app/Launch.h"

namespace {

using eng::Json;

class PoolLaunchTest : public app::testing::Launch {
protected:
    static const Json* type(const Json& state, const std::string& name) {
        for (const Json& t : state["itemTypes"])
            if (t["itemType"] == name) return &t;
        return nullptr;
    }
};

TEST_F(PoolLaunchTest, TwoBoughtCoalMergedComeBackAsOneCoalOfLevelTwo) {
    eng::Assets assets(ASCENTIA_CONTENT_DIR);
    const game::ItemEvolutionSO& fuel = assets.get<game::ItemEvolutionSO>("asset:items/fuel");
    const float secondPrice = float(fuel.intArray_Price.at(1));

    // The second Coal costs money a fresh game does not have; the script hands over exactly that much.
    const std::vector<Json> first = launch(
        "frames 30\n"
        "press Buy_Coal\n"
        "frames 60\n"
        "add-money " +
        std::to_string(secondPrice) +
        "\n"
        "press Buy_Coal\n"
        "frames 90\n"
        "state\n"
        "drag-item 0 1\n"
        "frames 60\n"
        "state\n"
        "quit\n");
    ASSERT_EQ(first.size(), 11u) << errors();
    const Json& bought = first[6];
    ASSERT_EQ(bought["pool"].size(), 2u) << bought.dump();
    for (const Json& item : bought["pool"]) {
        EXPECT_EQ(item["itemType"], "Coal");
        EXPECT_EQ(item["level"], 1);
    }
    // The first is free, the second paid; only the first pyramid's few coins since are left.
    EXPECT_LT(bought["money"]["cleanMoney"].get<float>(), secondPrice) << "the first is free, the second paid";
    EXPECT_TRUE(first[7]["merging"].get<bool>()) << first[7].dump();
    ASSERT_EQ(first[9]["pool"].size(), 1u) << first[9].dump();

    const std::vector<Json> second = launch("frames 30\nstate\nquit\n");
    ASSERT_EQ(second.size(), 3u) << errors();
    const Json& state = second[1];
    ASSERT_EQ(state["pool"].size(), 1u) << state.dump();
    const Json& item = state["pool"][0];
    EXPECT_EQ(item["category"], "Fuel");
    EXPECT_EQ(item["itemType"], "Coal");
    EXPECT_EQ(item["level"], 2);
    EXPECT_FLOAT_EQ(item["value"].get<float>(), fuel.GetItemInfos(game::ItemType::Coal, 2)->value);
    EXPECT_FLOAT_EQ(item["value"].get<float>(), 2 * fuel.GetItemInfos(game::ItemType::Coal, 1)->value);

    const Json* coal = type(state, "Coal");
    ASSERT_NE(coal, nullptr);
    EXPECT_EQ((*coal)["buyAmount"], 2);
    EXPECT_EQ((*coal)["isUnlocked"], true);
    EXPECT_EQ((*coal)["price"], fuel.intArray_Price.at(2));
    ASSERT_EQ(state["itemTypes"].size(), 9u);
    for (const Json& t : state["itemTypes"])
        if (t["itemType"] != "Coal") {
            EXPECT_EQ(t["buyAmount"], 0) << t.dump();
        }
    EXPECT_LT(state["money"]["cleanMoney"].get<float>(), secondPrice);
    EXPECT_EQ(state["buttonPlayHit"], false);
}

TEST_F(PoolLaunchTest, DragItemRefusesWhatThePoolDoesNotHold) {
    const std::vector<Json> answers = run(
        "frames 10\npress Buy_Coal\nframes 60\ndrag-item 0 1\ndrag-item 0 0\ndrag-item 0 x\nadd-money -5\n"
        "state\nquit\n");
    ASSERT_EQ(answers.size(), 9u);
    for (size_t i : {3u, 4u, 5u, 6u}) {
        EXPECT_FALSE(answers[i]["ok"].get<bool>()) << i;
        EXPECT_FALSE(answers[i]["error"].get<std::string>().empty()) << i;
    }
    // Refused drags touch nothing: the one item still lies in the pool.
    EXPECT_EQ(answers[7]["pool"].size(), 1u);
}

TEST_F(PoolLaunchTest, TheShippedSceneStartsWithoutAContentProblem) {
    const std::vector<Json> answers = launch("frames 5\nbuttons\nquit\n");
    ASSERT_EQ(answers.size(), 3u) << errors();
    std::vector<std::string> names;
    for (const Json& b : answers[1]["buttons"]) names.push_back(b["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Buy_Coal", "Buy_Bolt", "Buy_Ticket", "Play", "Switch", "Perks"}));
    const std::string log = errors();
    EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
