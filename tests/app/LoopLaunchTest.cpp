// The real executable plays one whole loop on a fresh data directory: Play, the countdown, a run with taps, the
// fail screen counting the pay-out over the reloaded scene, Continue, and the money kept in the record.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/Launch.h"

namespace {

using eng::Json;

// Play, then taps a little slower than the train's cooldown for about ten seconds: far longer than a fresh
// game's tank lasts.
std::string playAndTap() {
    std::string s = "frames 30\npress Play\nframes 1\nstate\nseconds 2.5\nstate\n";
    for (int i = 0; i < 40; ++i) s += "tap 540 1300\nframes 14\n";
    return s;
}

class LoopLaunchTest : public app::testing::Launch {
protected:
    // More than the first pyramid can pay in a second with what a fresh game has bought.
    static constexpr float kProductionPerSecond = 10;
};

TEST_F(LoopLaunchTest, AFreshGamesFirstRunFailsPaysAndComesBackToThePool) {
    const std::vector<Json> a = launch(playAndTap() +
                                       "state\n"
                                       "seconds 4\n"
                                       "state\n"
                                       "buttons\n"
                                       "press Continue\n"
                                       "seconds 1.5\n"
                                       "state\n"
                                       "buttons\n"
                                       "quit\n");
    const size_t taps = 80;
    ASSERT_EQ(a.size(), 6 + taps + 9) << errors();

    const Json& pressed = a[3];
    EXPECT_EQ(pressed["buttonPlayHit"], true);
    EXPECT_EQ(pressed["trainMoving"], false) << "the train waits for GO!";
    EXPECT_EQ(pressed["level"], 0);
    const Json& going = a[5];  // past "GO!" at 2.4 s
    EXPECT_EQ(going["runOn"], true) << going.dump();
    EXPECT_GT(going["fuel"].get<float>(), 0.0f);

    const Json& ended = a[6 + taps];
    EXPECT_EQ(ended["levelEndScreen"], "failed") << ended.dump();
    const float paid = ended["money"]["cleanMoney"].get<float>();
    EXPECT_GT(paid, 0.0f);
    // The first pyramid pays a few coins a second beside the run: the balance may only grow by that much.
    const auto keeps = [&](const Json& money, float seconds) {
        const float now = money.get<float>();
        EXPECT_GE(now, paid);
        EXPECT_LE(now, paid + kProductionPerSecond * seconds);
    };
    // The fail screen reloads the scene under itself: a fresh pool scene with the money from the record.
    const Json& counted = a[8 + taps];
    EXPECT_EQ(counted["scene"], "Ascentia");
    EXPECT_EQ(counted["buttonPlayHit"], false);
    EXPECT_EQ(counted["runOn"], false);
    keeps(counted["money"]["cleanMoney"], 4);

    std::vector<std::string> offered;
    for (const Json& b : a[9 + taps]["buttons"]) offered.push_back(b["name"]);
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Continue"), offered.end()) << a[9 + taps].dump();

    const Json& back = a[12 + taps];
    EXPECT_EQ(back["levelEndScreen"], nullptr) << back.dump();
    EXPECT_EQ(back["level"], 0) << "a failed run stays on its level";
    keeps(back["money"]["cleanMoney"], 6);
    offered.clear();
    for (const Json& b : a[13 + taps]["buttons"]) offered.push_back(b["name"]);
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "Continue"), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Play"), offered.end());

    const Json record = savedRecord();
    keeps(record["cleanMoney"], 6);
    EXPECT_EQ(record["currentLevel"], 0);

    // A second launch continues from the record.
    const std::vector<Json> again = launch("frames 5\nstate\nquit\n");
    ASSERT_EQ(again.size(), 3u) << errors();
    EXPECT_GE(again[1]["money"]["cleanMoney"].get<float>(), record["cleanMoney"].get<float>());
}

TEST_F(LoopLaunchTest, TheRunHidesPlayAndTheSwitchAndTapsPushTheTrainFurther) {
    // Same launch twice, once without taps: the tapped run goes further and pays more.
    std::string idle = "frames 30\npress Play\nseconds 12\nstate\nquit\n";
    const std::vector<Json> still = launch(idle);
    ASSERT_EQ(still.size(), 5u) << errors();
    const float idlePay = still[3]["money"]["cleanMoney"].get<float>();

    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string tapped = "frames 30\npress Play\nseconds 2.5\nbuttons\n";
    for (int i = 0; i < 40; ++i) tapped += "tap 540 1300\nframes 14\n";
    tapped += "seconds 3\nstate\nquit\n";
    const std::vector<Json> a = launch(tapped);
    ASSERT_EQ(a.size(), 4u + 80 + 3) << errors();
    for (const Json& b : a[3]["buttons"]) {
        EXPECT_NE(b["name"], "Play") << "Play is gone once pressed";
        if (b["name"] == "Switch") {
            EXPECT_FALSE(b["interactable"].get<bool>());
        }
    }
    EXPECT_GT(a[85]["money"]["cleanMoney"].get<float>(), idlePay) << a[85].dump();
}

TEST_F(LoopLaunchTest, AFullPoolPiledOnTheTrainLeavesItOnTheTrack) {
    std::string script = "frames 30\nadd-money 1000000000\n";
    const char* buy[] = {"Buy_Coal", "Buy_Bolt", "Buy_Ticket"};
    for (int i = 0; i < 30; ++i) script += std::string("press ") + buy[i % 3] + "\nframes 6\n";
    script += "seconds 3\nstate\npress Play\nseconds 4\nstate\nquit\n";
    const std::vector<Json> a = launch(script);
    ASSERT_EQ(a.size(), 2u + 60 + 6) << errors();
    ASSERT_EQ(a[63]["pool"].size(), 30u) << a[63].dump();
    const Json& climbing = a[66];
    EXPECT_EQ(climbing["runOn"], true) << climbing.dump();
    const Json& at = climbing["trainPosition"];
    // Start height 1.2 at the station; the cargo's weight must not push the body into the track or back.
    EXPECT_GT(at[1].get<float>(), 0.9f) << climbing.dump();
    EXPECT_GT(at[2].get<float>(), 0.0f) << climbing.dump();
}

}  // namespace
