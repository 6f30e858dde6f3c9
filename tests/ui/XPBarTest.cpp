/*
 * Checks how the experience bar follows the player's XP: each gain starts a timed fill, and a gain
 * that crosses a level empties the bar first and sends a diamond flying. The tests change the XP
 * on the game object, let time pass and read the slider, text and flight count from the bar.
 */
#include "tests/ui/LongGameScene.h"

namespace game {
namespace {

class XPBarRefresh : public testing::LongGameScene {
protected:
    void SetUp() override {
        LongGameScene::SetUp();
        enter();
    }
    eng::Slider& slider() { return *bar->xpSlider; }
};

TEST_F(XPBarRefresh, ALevelGainedEmptiesTheBarAndFliesADiamondButNeverOnTheFirstRefresh) {
    slider().setValue(0.5f);
    game->GainPlayerXP(2);  // the first refresh: 0.2, from 0 and without a flight
    EXPECT_EQ(slider().value(), 0.0f);
    EXPECT_EQ(bar->flights(), 0);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(slider().value(), 0.2f);
    EXPECT_EQ(bar->xpText->text, "2/10");

    game->GainPlayerXP(7);  // 0.9
    seconds(0.4f);
    EXPECT_FLOAT_EQ(slider().value(), 0.9f);
    game->GainPlayerXP(7);  // 16: level 1, (16 - 10) / 15 = 0.4
    EXPECT_EQ(slider().value(), 0.0f);
    EXPECT_EQ(bar->flights(), 1);
    const eng::Vec3 home = bar->diamondInitPos;
    seconds(0.15f);  // mid-flight, the bar part-way up
    game->GainPlayerXP(10);  // 26: level 2, the flight starts from home again
    EXPECT_EQ(bar->flights(), 2);
    EXPECT_EQ(bar->diamondGainFeedback->position(), home);
    seconds(0.6f);
    EXPECT_EQ(bar->diamondGainFeedback->position(), home);  // back home after arriving
    // Level 2 starts at 25 XP and spans 25, so 26 XP fills 1/25 = 0.04.
    EXPECT_NEAR(slider().value(), (26.0f - 25) / 25, 1e-5f);
}

TEST_F(XPBarRefresh, OpeningTheMissionPopupRefreshesTheBar) {
    // The field is written directly, without GainPlayerXP, so that opening the popup is what
    // refreshes the bar.
    game->currentPlayerXP = 5;
    missionPopup->Show();
    seconds(0.4f);
    EXPECT_FLOAT_EQ(slider().value(), 0.5f);
    EXPECT_EQ(bar->xpText->text, "5/10");
}

}  // namespace
}  // namespace game
