// The production world through the game's automation, as a script would play it: the switch button's second
// stop shows it, a tap focuses the first pyramid and the next one boosts it, and the state lists every area
// with its facilities and walking workers.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/Launch.h"

namespace {

using eng::Json;

class ProductionLaunchTest : public app::testing::Launch {};

TEST_F(ProductionLaunchTest, TapsOnTheFirstPyramidFocusThenBoostItAndTheStateShowsItsChain) {
    const std::vector<Json> a = launch(
        "frames 5\n"
        "find P1\n"
        "press Switch\n"
        "seconds 1\n"
        "find P1\n"
        "tap-object P1\n"
        "seconds 1\n"
        "tap-object P1\n"
        "state\n"
        "buttons\n"
        "quit\n");
    ASSERT_EQ(a.size(), 11u) << errors();
    // The pool view does not show the production world: P1's middle lies off the screen.
    const float before = a[1]["object"]["screen"][0].get<float>();
    EXPECT_TRUE(before < 0 || before > 1080) << a[1].dump();
    const Json& found = a[4]["object"];
    ASSERT_TRUE(found["screen"].is_array()) << found.dump();
    EXPECT_GT(found["screen"][0].get<float>(), 0.0f);
    EXPECT_LT(found["screen"][0].get<float>(), 1080.0f);

    const Json& state = a[8];
    ASSERT_TRUE(state.contains("production")) << state.dump();
    const Json& areas = state["production"]["areas"];
    ASSERT_EQ(areas.size(), 5u);  // three pyramids, the underground and the builder yard
    const Json& p1 = areas[0];
    EXPECT_EQ(p1["ind"], 0);
    EXPECT_EQ(p1["isUnlocked"], true);
    EXPECT_EQ(p1["isFocus"], true);
    EXPECT_NEAR(p1["tapBoost"].get<float>(), 1.2f, 1e-4f);
    EXPECT_EQ(areas[1]["isUnlocked"], false);
    EXPECT_EQ(areas[1]["blocksNeeded"], 20);
    EXPECT_EQ(areas[3]["ind"], 3);
    EXPECT_EQ(areas[3]["object"], "U1");
    EXPECT_EQ(areas[4]["ind"], 4);
    std::vector<std::string> kinds;
    for (const Json& f : p1["facilities"]) kinds.push_back(f["type"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"ResourceSpawnFacility", "SpecialResourceSpawnFacility",
                                               "ResourceDeliveryFacility", "Facility", "Facility", "Facility",
                                               "FinalFacility", "ElevatorFacility"}));
    EXPECT_EQ(p1["facilities"][0]["Worker_Amount"], 2);
    bool walking = false;
    for (const Json& w : p1["workers"]) walking = walking || w["state"] != "Idle";
    EXPECT_TRUE(walking) << p1["workers"].dump();

    std::vector<std::string> buttons;
    for (const Json& b : a[9]["buttons"]) buttons.push_back(b["name"]);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Build_P2"), buttons.end()) << a[9].dump();
}

TEST_F(ProductionLaunchTest, OnceRemovedIsRecordedMafiaClientsRideDownAndTheSwitchShowsTheUndergroundAcrossARelaunch) {
    const std::vector<Json> before = launch(
        "frames 5\n"
        "state\n"
        "complete-step Removed\n"
        "seconds 150\n"
        "press Switch\n"
        "frames 2\n"
        "press SwitchFloor\n"
        "frames 2\n"
        "state\n"
        "key up\n"
        "frames 3\n"
        "state\n"
        "quit\n");
    ASSERT_EQ(before.size(), 13u) << errors();
    const Json& fresh = before[1]["production"];
    EXPECT_EQ(fresh["floor"]["current"], 1);
    EXPECT_FALSE(fresh.value("floorSwitch", Json::object()).value("shown", false)) << "not before the step is recorded";
    EXPECT_EQ(fresh["elevator"]["floor"], 1);
    EXPECT_EQ(fresh["gangSize"], 10);
    const Json& below = before[8];
    EXPECT_EQ(below["production"]["floor"]["type"], "Underground");
    EXPECT_EQ(below["production"]["floorSwitch"]["underground"], true);
    // A deal's dirty money is kept, in the store, or already laundered (the laundering mission counts it).
    float laundered = 0;
    for (const Json& m : below["longGame"]["missions"])
        if (m["type"] == "MoneyLaunderingAmount") laundered = m["value"].get<float>();
    EXPECT_GT(below["money"]["dirtyMoney"].get<float>() + below["production"]["moneyStore"]["amount"].get<float>() +
                  laundered,
              0)
        << "a deal was made underground: " << below.dump();
    EXPECT_EQ(below["production"]["moneyStore"]["capacity"], 100);
    const Json& up = before[11]["production"];
    EXPECT_EQ(up["floor"]["current"], 1) << "the up key climbs back";
    EXPECT_EQ(up["floorSwitch"]["underground"], false) << "the switch follows the key";

    // The recorded step survives: the next launch offers the switch at once and the clients ride on.
    const std::vector<Json> after = launch("frames 5\npress Switch\nframes 2\nbuttons\nquit\n");
    ASSERT_EQ(after.size(), 5u) << errors();
    bool offered = false;
    for (const Json& b : after[3]["buttons"]) offered = offered || b["name"] == "SwitchFloor";
    EXPECT_TRUE(offered) << after[3].dump();
}

// The pool's buy panel belongs to the pool and the surface's price and build buttons to the surface: each steps
// aside where it would sit under or over what the view shows, and comes back on the way out.
TEST_F(ProductionLaunchTest, TheBuyPanelAndTheSurfaceButtonsShowOnlyInTheirOwnView) {
    const std::vector<Json> a = launch(
        "frames 5\n"
        "buttons\n"
        "press Switch\n"
        "frames 2\n"
        "buttons\n"
        "complete-step Removed\n"
        "frames 2\n"
        "press SwitchFloor\n"
        "frames 2\n"
        "buttons\n"
        "state\n"
        "press SwitchFloor\n"
        "frames 2\n"
        "buttons\n"
        "press Switch\n"
        "frames 2\n"
        "buttons\n"
        "quit\n");
    ASSERT_EQ(a.size(), 18u) << errors();
    const auto shown = [](const Json& answer, const char* name) {
        for (const Json& b : answer["buttons"])
            if (b["name"] == name) return true;
        return false;
    };
    const struct {
        size_t answer;
        const char* where;
        bool buy, build;
    } views[] = {
        {1, "pool", true, false},       {4, "surface", false, true}, {9, "underground", false, false},
        {13, "surface again", false, true}, {16, "left the view", true, false},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.where);
        EXPECT_EQ(shown(a[v.answer], "Buy_Coal"), v.buy) << a[v.answer].dump();
        EXPECT_EQ(shown(a[v.answer], "Build_P2"), v.build) << a[v.answer].dump();
    }
    for (const Json& offer : a[10]["screens"]["offers"])
        EXPECT_NE(offer["kind"], "build") << "underground: " << offer.dump();
}

}  // namespace
