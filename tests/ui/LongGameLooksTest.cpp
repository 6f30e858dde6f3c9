// How the shipped HUD and long-game screens answer: the climb bar's fill against the run's progress, the
// welcome-back screen's sliding background, the upgrade list stepping back behind the perks panel, and the
// boost pickup banking along its flight.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/ui/ShippedScreens.h"
#include "train/LevelEndScreen.h"
#include "ui/BoostManager.h"
#include "ui/CanvasManager.h"
#include "ui/HideDuringRun.h"
#include "ui/MissionPopup.h"
#include "ui/OfflineGains.h"
#include "ui/PerksManager.h"
#include "ui/UpgradesManager.h"
#include "ui/XPBar.h"

namespace game {
namespace {

using testing::ShippedScreens;

class LongGameLooks : public ShippedScreens {};

TEST_F(LongGameLooks, TheClimbBarsFillAsFarAsTheTrainGot) {
    eng::SceneObject* infos = shown("TrainInfos");
    ASSERT_TRUE(infos);
    for (const char* path : {"Progress", "CheckPoint"}) {
        eng::SceneObject* o = nullptr;
        for (eng::Slider* s : infos->getComponentsInChildren<eng::Slider>(true))
            if (s->object().name() == path) o = &s->object();
        ASSERT_TRUE(o) << path;
        auto* bar = o->getComponent<eng::Slider>();
        ASSERT_TRUE(bar && bar->fillRect) << path;
        const float width = o->getComponent<eng::RectTransform>()->size().x;
        bar->setRange(10, 110);  // the train's start and the end of the slope
        for (float share : {0.0f, 0.25f, 0.5f, 1.0f}) {
            bar->setValue(10 + 100 * share);
            EXPECT_NEAR(bar->fillRect->size().x, share * width, 0.5f) << path << " at " << share;
            EXPECT_NEAR(bar->fillRect->worldCorners()[0].x,
                        o->getComponent<eng::RectTransform>()->worldCorners()[0].x, 0.5f)
                << path << " starts at the bar's left end";
        }
    }
}

TEST_F(LongGameLooks, TheWelcomeBackBackgroundSlidesAndAlwaysCoversTheWindow) {
    OfflineGains& screen = *OfflineGains::Instance();
    ASSERT_TRUE(screen.scrollingPattern);
    eng::RectTransform& pattern = *screen.scrollingPattern;
    const eng::Vec2 still = pattern.anchoredPosition;
    seconds(1);
    EXPECT_EQ(pattern.anchoredPosition.x, still.x) << "slides while nothing is offered";
    EXPECT_EQ(still.x, screen.patternPeriod / 2) << "placed where the slide starts";

    screen.SetOfflineGains(500);
    seconds(0.2f);
    const eng::Vec2 a = pattern.anchoredPosition;
    seconds(1);
    const eng::Vec2 b = pattern.anchoredPosition;
    // 0.001 of the period a physics step: about a twentieth of it a second.
    EXPECT_NEAR(a.x - b.x, screen.patternPeriod * 0.001f / eng::Engine::current().time().fixedDeltaTime(),
                2.0f);
    EXPECT_NEAR(a.y - b.y, a.x - b.x, 0.01f);
    // Up to half a period either way of its place, however long it runs; the largest window shape it meets
    // (1280x720, 3413 canvas pixels wide at a height of 1920) stays covered, a tile's half included.
    const float canvasHalf[2] = {1920.0f * 1280 / 720 / 2, 1920.0f / 2};
    const float tileHalf = 55;
    for (int i = 0; i < 60; ++i) {
        seconds(0.5f);
        const eng::Vec2 p = pattern.anchoredPosition;
        ASSERT_LE(std::abs(p.x), screen.patternPeriod / 2 + 0.01f);
        ASSERT_LE(std::abs(p.y), screen.patternPeriod / 2 + 0.01f);
        EXPECT_GE(pattern.size().x / 2 - std::abs(p.x) - tileHalf, canvasHalf[0]);
        EXPECT_GE(pattern.size().y / 2 - std::abs(p.y) - tileHalf, canvasHalf[1]);
    }
}

TEST_F(LongGameLooks, TheUpgradeListStepsBackWhileThePerksPanelIsOpen) {
    eng::CanvasGroup* list = UpgradesManager::Instance()->canvasGroup.get();
    ASSERT_TRUE(list);
    PerksManager& perks = *PerksManager::Instance();
    struct Step {
        bool open;
        float alpha;
    };
    for (const Step& s : {Step{true, 0}, Step{false, 1}, Step{true, 0}, Step{false, 1}}) {
        s.open ? perks.Show() : perks.Hide();
        float lowest = 1, highest = 0;
        for (int i = 0; i < 40; ++i) {  // past the fade, sampling its swing
            frames(1);
            lowest = std::min(lowest, list->alpha);
            highest = std::max(highest, list->alpha);
        }
        EXPECT_FLOAT_EQ(list->alpha, s.alpha) << (s.open ? "open" : "closed");
        EXPECT_GE(lowest, 0.0f);
        EXPECT_LE(highest, 1.0f);
    }
}

TEST_F(LongGameLooks, TheBoostPickupBanksAlongItsFlight) {
    BoostManager& boosts = *BoostManager::Instance();
    FlyingBoost* pickup = boosts.Spawn();
    ASSERT_TRUE(pickup);
    eng::Ref<FlyingBoost> ref(pickup);
    bool climbed = false, fell = false;
    eng::Vec3 last = pickup->transform().localPosition();
    for (int i = 0; i < 240 && ref; ++i) {
        frames(1);
        if (!ref) break;
        const eng::Vec3 here = ref->transform().localPosition();
        const float rise = here.y - last.y;
        last = here;
        if (std::abs(rise) < 1e-3f) continue;
        // Banked the way it moves: up while it climbs, down while it falls.
        const float turn = ref->transform().localEulerAngles().z;
        const float signedTurn = turn > 180 ? turn - 360 : turn;
        if (rise > 0.5f) {
            climbed = true;
            EXPECT_GT(signedTurn, 0) << "frame " << i;
        } else if (rise < -0.5f) {
            fell = true;
            EXPECT_LT(signedTurn, 0) << "frame " << i;
        }
    }
    EXPECT_TRUE(climbed && fell) << "the shipped path both climbs and falls";
}

TEST_F(LongGameLooks, TheXPBarNamesTheLevelItFillsTowards) {
    // Inside the closed missions popup, so reached through it.
    XPBar* found = MissionPopup::Instance() ? MissionPopup::Instance()->xPBar.get() : nullptr;
    ASSERT_TRUE(found && found->levelText);
    XPBar& bar = *found;
    GameManager& game = *GameManager::Instance();
    // The shipped table: 20 XP for the first level, 40 more for the second.
    struct Step {
        int gain;
        const char* level;
    };
    for (const Step& s : {Step{0, "LEVEL 1"}, Step{19, "LEVEL 1"}, Step{1, "LEVEL 2"}, Step{45, "LEVEL 3"}}) {
        if (s.gain) game.GainPlayerXP(s.gain);
        bar.UpdateUI();
        EXPECT_EQ(bar.levelText->text, s.level) << "after " << s.gain << " more XP";
    }
}

TEST_F(LongGameLooks, TheLongGameButtonsStepAsideForTheRun) {
    eng::SceneObject* hud = shown("LongGameHud");
    ASSERT_TRUE(hud);
    auto* group = hud->getComponent<eng::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_TRUE(press("Perks"));
    PerksManager::Instance()->Hide();
    seconds(1);
    CanvasManager::Instance()->PlayButton();
    seconds(0.5f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(press("Perks")) << "a tap of the run must not open the perks";
    EXPECT_FALSE(press("Missions"));
    EXPECT_FALSE(PerksManager::Instance()->IsOpen());
}

// Both outlive scene loads, so they are reached through themselves rather than the scene's tree. Each panel
// covers the window and its pieces lie inside it.
TEST_F(LongGameLooks, TheLevelEndAndLoadingScreensFitEveryWindowAndCoverAllOfIt) {
    ASSERT_TRUE(LevelEndScreen::Instance() && LoadingScreen::Instance());
    struct Screen {
        eng::SceneObject* root;
        std::vector<std::string> panels, pieces;
    };
    const Screen screens[] = {
        {&LevelEndScreen::Instance()->object(),
         {"LevelClear", "LevelFailed"},
         {"Title", "Reward", "Continue"}},
        {&LoadingScreen::Instance()->object(), {"Backdrop"}, {"Logo", "Train", "Caption"}}};
    for (const Screen& sc : screens) {
        eng::SceneObject* screen = sc.root;
        auto piece = [&](const std::string& panel, const std::string& name) -> eng::RectTransform* {
            for (eng::RectTransform* r : screen->getComponentsInChildren<eng::RectTransform>(true))
                if (r->object().name() == name && r->object().transform().parent() &&
                    (name == panel || r->object().transform().parent()->object().name() == panel))
                    return r;
            return nullptr;
        };
        for (auto [w, h] : {std::pair{540, 960}, std::pair{400, 600}, std::pair{1280, 720}}) {
            eng::Screen::setSize(w, h);
            frames(1);
            for (const std::string& panel : sc.panels) {
                const std::string at = panel + " at " + std::to_string(w) + "x" + std::to_string(h);
                eng::RectTransform* back = piece(panel, panel);
                ASSERT_TRUE(back) << at;
                const eng::Rect dim = back->screenRect();
                EXPECT_LE(dim.x, 0.5f) << at;
                EXPECT_LE(dim.y, 0.5f) << at;
                EXPECT_GE(dim.x + dim.width, w - 0.5f) << at;
                EXPECT_GE(dim.y + dim.height, h - 0.5f) << at;
                for (const std::string& name : sc.pieces) {
                    // The loading screen's pieces sit beside its backdrop, not in it.
                    eng::RectTransform* r = piece(panel == "Backdrop" ? "Container" : panel, name);
                    ASSERT_TRUE(r) << name << " of " << at;
                    const eng::Rect box = r->screenRect();
                    EXPECT_GE(box.x, 0) << name << " of " << at;
                    EXPECT_GE(box.y, 0) << name << " of " << at;
                    EXPECT_LE(box.x + box.width, w) << name << " of " << at;
                    EXPECT_LE(box.y + box.height, h) << name << " of " << at;
                }
            }
        }
    }
}

}  // namespace
}  // namespace game
