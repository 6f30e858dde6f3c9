// The long game through the shipped scene and the automation: earn, ascend, buy a perk, catch a boost, come
// back after time away, claim a mission, and find it all again after a relaunch.
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "tests/app/Launch.h"

namespace {

using eng::Json;

class LongGameLaunchTest : public app::testing::Launch {
protected:
    // The long game's part of the last `state` answer.
    static const Json& lastState(const std::vector<Json>& answers) {
        for (auto a = answers.rbegin(); a != answers.rend(); ++a)
            if (a->contains("longGame")) return (*a)["longGame"];
        static const Json none;
        return none;
    }
    // Rewrites the stored record: the change is applied to its JSON.
    template <class F>
    void editRecord(F change) {
        std::ifstream in(dir / "prefs.json");
        Json prefs = Json::parse(in);
        Json record = Json::parse(prefs.at("Save_Data").get<std::string>());
        change(record);
        prefs["Save_Data"] = record.dump();
        std::ofstream(dir / "prefs.json") << prefs.dump();
    }
};

TEST_F(LongGameLaunchTest, AscendBuyAPerkCatchABoostCollectTheOfflineGainsClaimAMission) {
    // About ten minutes of the first pyramid are worth a point.
    std::vector<Json> a = launch("seconds 700\nstate\npress Perks\nframes 30\npress Ascend\nseconds 4\nstate\n"
                                 "texts\npress Begin\nseconds 3\npress Perks\nframes 30\npress Perk_GainsBonus\n"
                                 "press Buy\nframes 5\npress ClosePerks\nstate\nquit\n");
    const Json& before = a[1]["longGame"];
    EXPECT_GE(before["prestige"]["pointsToGet"].get<float>(), 1.0f);
    EXPECT_GE(before["prestige"]["totalMoneyEarned"].get<float>(), 1000.0f);
    const Json& greeted = a[6]["longGame"];
    EXPECT_TRUE(greeted["greetingOpen"].get<bool>());
    EXPECT_EQ(greeted["prestige"]["points"], before["prestige"]["pointsToGet"]);
    EXPECT_LT(greeted["prestige"]["totalMoneyEarned"].get<float>(), 100.0f);
    // The greeting says what the ascension brought.
    const std::string gained = "+" + std::to_string(before["prestige"]["pointsToGet"].get<int>());
    EXPECT_EQ(a[7]["texts"].value("Points", ""), gained) << a[7]["texts"].dump();
    const Json& bought = lastState(a);
    EXPECT_EQ(bought["perks"][1]["type"], "GainsBonus");
    EXPECT_EQ(bought["perks"][1]["level"], 1);
    EXPECT_FLOAT_EQ(bought["pay"]["gains"].get<float>(), 1.1f);
    EXPECT_EQ(bought["prestige"]["points"].get<float>(), before["prestige"]["pointsToGet"].get<float>() - 1);

    // A pickup flies every 90 s; caught, its offer doubles the pay for its time.
    // The lesson that opens the underground ends here, as a player's would, before the time away.
    a = launch("seconds 91\nstate\npress FlyingBoost\nframes 20\npress GetBoost\nseconds 1.2\nstate\n"
               "complete-step Removed\nquit\n");
    EXPECT_EQ(a[1]["longGame"]["boost"]["pickupsFlying"], 1);
    const Json& boosted = lastState(a);
    ASSERT_FALSE(boosted["boost"]["active"].is_null()) << boosted.dump();
    const float factor = boosted["boost"]["active"]["multiplier"].get<float>();
    EXPECT_GE(factor, 2.0f);
    EXPECT_EQ(boosted["pay"]["boost"].get<float>(), factor);
    const float left = boosted["boost"]["active"]["duration"].get<float>();

    // Ten minutes away, with enough laundered for the first laundering mission (the gang's total is read from
    // the tables at start, so it cannot be seeded; laundering that much takes the underground's whole climb).
    editRecord([](Json& r) {
        ASSERT_EQ(r["completedTutorials"], Json::array({"Removed"}));
        r["missionsInfo"]["missionsInfosToSaves"][2]["currentValueToTarget"] = 100.0;
    });
    editRecord([](Json& r) {
        const std::optional<eng::TimePoint> then = eng::parseLocalDateTime(r["lastLogin"].get<std::string>());
        ASSERT_TRUE(then);
        r["lastLogin"] = eng::formatLocalDateTime(*then - std::chrono::minutes(10));
    });

    int code = -1;
    a = run("frames 60\nstate\npress Collect\nframes 2\npress Collect\nseconds 2\nstate\n"
            "press Missions\nframes 30\npress Claim2\nframes 30\nstate\nquit\n",
            &code);
    ASSERT_EQ(code, 0) << errors();
    ASSERT_EQ(a.size(), 13u) << output;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) EXPECT_TRUE(a[i]["ok"].get<bool>()) << a[i];
    EXPECT_FALSE(a[4]["ok"].get<bool>());  // the second press finds the button spent
    const Json& offered = a[1]["longGame"];
    ASSERT_FALSE(offered["offline"].is_null()) << offered.dump();
    const int clean = offered["offline"]["cleanMoney"];
    EXPECT_GE(clean, 10 * 1 * 2);  // ten minutes (or a little more) x one area x 2
    const float moneyBefore = a[1]["money"]["cleanMoney"];
    const Json& collected = a[6];
    ASSERT_TRUE(collected.contains("money")) << collected;
    EXPECT_FLOAT_EQ(collected["money"]["cleanMoney"].get<float>() - moneyBefore, float(clean))
        << "collected more than once?";
    EXPECT_TRUE(collected["longGame"]["offline"].is_null());
    // The boost came back minus the ten minutes away; it had less than that left, so it is spent.
    EXPECT_LT(left, 600.0f);
    EXPECT_TRUE(a[1]["longGame"]["boost"]["active"].is_null());
    const Json& claimed = lastState(a);
    EXPECT_EQ(claimed["xp"]["xp"], 10);
    EXPECT_EQ(claimed["missions"][2]["level"], 1);
    EXPECT_GT(claimed["xp"]["bar"]["value"].get<float>(), 0.0f);

    // A relaunch finds XP, missions and perks as they were.
    a = launch("frames 5\nstate\nquit\n");
    const Json& again = lastState(a);
    EXPECT_EQ(again["xp"], (Json{{"xp", 10}, {"level", 0}, {"text", "10/20"}, {"ratio", 0.5}}));
    EXPECT_EQ(again["missions"][2]["level"], 1);
    EXPECT_EQ(again["perks"][1]["level"], 1);
    EXPECT_TRUE(again["offline"].is_null());  // collected once: nothing offered again
}

}  // namespace
