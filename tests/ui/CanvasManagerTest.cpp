#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "merge/ItemButton.h"
#include "production/ProductionTypes.h"
#include "production/WorkSpotKinds.h"
#include "tests/ui/HudScene.h"

namespace game {
namespace {

using eng::Vec3;

class Hud : public testing::HudScene {
protected:
    void SetUp() override {
        HudScene::SetUp();
        enter();
    }
    // Frames until done() or limit seconds; returns the game seconds that passed.
    template <class F>
    float until(F done, float limit = 5) {
        const float start = now();
        while (!done() && now() - start < limit) frames(1);
        return now() - start;
    }
    eng::Text& countdown() { return *hud->timeCountText; }
    bool countdownRunning() { return countdown().object().activeSelf(); }
    Vec3 cameraPosition() { return camera->transform().position(); }
    float zoom() { return camera->cam->orthographicSize; }

    // When each countdown text first appeared and when the pool froze, in seconds after `start`.
    struct Timeline {
        std::map<std::string, float> shown;
        float frozen = -1;
        int goCalls = 0;
        float goAt = -1;
    };
    // onFrame, when given, runs before each frame with the seconds since start.
    Timeline watchCountdown(float start, Item& item, const int& goCalls, float seconds = 3.6f,
                            const std::function<void(float)>& onFrame = {}) {
        Timeline t;
        std::string last;
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (onFrame) onFrame(now() - start);
            if (countdown().text != last) {
                last = countdown().text;
                t.shown.emplace(last, now() - start);
            }
            if (t.frozen < 0 && item.rb->isKinematic()) t.frozen = now() - start;
            if (t.goAt < 0 && goCalls > 0) t.goAt = now() - start;
            frames(1);
        }
        t.goCalls = goCalls;
        return t;
    }
    void expectCountdownTimeline(const Timeline& t, const Item& item) {
        const float tol = 1.5f * kFrame;
        ASSERT_EQ(t.shown.size(), 4u);
        EXPECT_NEAR(t.shown.at("3"), 0, tol);
        EXPECT_NEAR(t.shown.at("2"), 0.8f, tol);
        EXPECT_NEAR(t.shown.at("1"), 1.6f, tol);
        EXPECT_NEAR(t.shown.at("GO!"), 2.4f, tol);
        // The pool freezes with "1" and not a frame before; the run starts with "GO!", once.
        EXPECT_NEAR(t.frozen, t.shown.at("1"), tol);
        EXPECT_FALSE(item.rb->detectCollisions());
        EXPECT_EQ(t.goCalls, 1);
        EXPECT_NEAR(t.goAt, t.shown.at("GO!"), tol);
    }
};

TEST_F(Hud, CountdownShowsItsNumbersFreezesThePoolAtOneAndStartsTheRunAtGo) {
    Item& item = addItem(Category::Fuel, 5);
    ASSERT_FALSE(countdownRunning());
    int goCalls = 0;
    const float start = now();
    hud->TimeCount([&goCalls] { ++goCalls; });
    EXPECT_TRUE(countdownRunning());
    const Timeline t = watchCountdown(start, item, goCalls);
    expectCountdownTimeline(t, item);
    // Each number pops in tilted by a whole number of degrees, at most 10 either way, and is gone 0.8 s
    // later.
    const float tilt = countdown().transform().localEulerAngles().z;
    const float signedTilt = tilt > 180 ? tilt - 360 : tilt;
    EXPECT_LE(std::abs(signedTilt), 10.001f);
    EXPECT_NEAR(signedTilt, std::round(signedTilt), 1e-3f);
    EXPECT_EQ(countdown().transform().localScale().x, 0);
    EXPECT_EQ(countdown().alpha(), 0);
}

TEST_F(Hud, EachNumberGrowsThenFadesInThenShrinksAndFadesOut) {
    hud->TimeCount({});
    seconds(0.15f);
    EXPECT_EQ(countdown().alpha(), 0) << "the fade-in waits 0.2 s";
    EXPECT_GT(countdown().transform().localScale().x, 0.5f);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(countdown().transform().localScale().x, 1);
    EXPECT_GT(countdown().alpha(), 0.3f);
    EXPECT_LT(countdown().alpha(), 1);
    seconds(0.4f);
    EXPECT_EQ(countdown().text, "3");
    EXPECT_LT(countdown().alpha(), 0.05f);
    EXPECT_LT(countdown().transform().localScale().x, 0.05f);
}

TEST_F(Hud, PlayHandsTheRunToTheTrainAndPutsThePoolsControlsAway) {
    hud->playButton->setActive(false);
    frames(1);
    EXPECT_TRUE(hud->playButton->activeSelf()) << "with no tutorial step the Play button is offered";
    ASSERT_FALSE(game->buttonPlayHit);
    ASSERT_TRUE(game->canFocus);

    hud->PlayButton();
    EXPECT_TRUE(game->buttonPlayHit);
    EXPECT_FALSE(game->canFocus) << "the start control was told the run begins";
    EXPECT_FALSE(hud->playButton->activeSelf());
    EXPECT_FALSE(hud->switchButton->isInteractable());
    EXPECT_FALSE(hud->buyButtonsGroup->blocksRaycasts);
    EXPECT_FALSE(hud->buyButtonsGroup->interactable);
    seconds(0.25f);
    EXPECT_EQ(hud->switchButton->transform().localScale().x, 0);
    EXPECT_EQ(hud->buyButtonsGroup->alpha, 0);
    EXPECT_FALSE(hud->playButton->activeSelf()) << "it stays hidden for the rest of the scene";
    // The camera glides to the train view.
    seconds(0.5f);
    EXPECT_NEAR((cameraPosition() - kTrainView).magnitude(), 0, 1e-3f);
    EXPECT_TRUE(camera->cameraShouldFollow);
}

// The run start reaches the countdown through the start control; skipped while that link is missing there.
class HudPlay : public Hud {
protected:
    bool play() {
        hud->PlayButton();
        return countdownRunning();
    }
    static constexpr const char* kUnwired =
        "Play did not start the countdown through UI_TrainController::StartGame";
};

TEST_F(HudPlay, TheRunStartsAtGoTwoPointFourSecondsAfterPlay) {
    Item& item = addItem(Category::Power, 3);
    int goCalls = 0;
    eng::Subscription go = UI_TrainController::OnClick.subscribe([&goCalls] { ++goCalls; });
    const float start = now();
    ASSERT_TRUE(play()) << kUnwired;
    expectCountdownTimeline(watchCountdown(start, item, goCalls), item);
}

TEST_F(HudPlay, PlayPressedTwiceStartsOneCountdown) {
    Item& item = addItem(Category::Power, 3);
    int goCalls = 0;
    eng::Subscription go = UI_TrainController::OnClick.subscribe([&goCalls] { ++goCalls; });
    const float start = now();
    ASSERT_TRUE(play()) << kUnwired;
    hud->PlayButton();
    // Pressed again while "3" and "2" are up.
    int presses = 0;
    const Timeline t = watchCountdown(start, item, goCalls, 3.1f, [&](float elapsed) {
        if ((presses == 0 && elapsed >= 0.5f) || (presses == 1 && elapsed >= 1.0f)) {
            hud->PlayButton();
            ++presses;
        }
    });
    ASSERT_EQ(presses, 2);
    expectCountdownTimeline(t, item);
}

TEST_F(Hud, SwitchSwingsTheCameraToThePoolAndBack) {
    hud->Switch();
    EXPECT_TRUE(game->isFocusOnPool);
    EXPECT_EQ(hud->switchButtonIcon->sprite, "arrow_up");
    seconds(0.55f);
    EXPECT_FLOAT_EQ(zoom(), CanvasManager::kPoolZoom);
    // Centred with the point high on the screen: the camera stands off the point, back along its view.
    const Vec3 p = cameraPosition();
    EXPECT_NEAR(p.y, kCameraStart.y, 1e-3f);
    EXPECT_GT((p - kCameraStart).magnitude(), 1);

    hud->Switch();
    EXPECT_FALSE(game->isFocusOnPool);
    EXPECT_EQ(hud->switchButtonIcon->sprite, "arrow_down");
    seconds(0.75f);
    EXPECT_NEAR((cameraPosition() - kTrainView).magnitude(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(zoom(), camera->initialSize);
}

// Once the train view has been chosen the camera follows the train; outside a run that must not keep it
// from the pool when the switch or a buy asks for it.
TEST_F(Hud, FromTheTrainViewTheSwitchAndABuyBringTheCameraToThePool) {
    struct Case {
        const char* what;
        std::function<void(CanvasManager&)> toPool;
    };
    const Case cases[] = {
        {"switch, switch, switch", [](CanvasManager& h) { h.Switch(); }},
        {"switch, switch, buy", [](CanvasManager&) { ItemButton::OnBuyClicked(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        camera->initialRotation = {12, -70, 0};  // side-on, as the game's train view
        const Vec3 f = camera->cam->transform().forward();
        hud->Switch();
        seconds(0.55f);
        hud->Switch();
        seconds(0.75f);
        ASSERT_TRUE(camera->cameraShouldFollow) << "the train view follows the train";
        ASSERT_NEAR((cameraPosition() - kTrainView).magnitude(), 0, 1e-3f);
        ASSERT_GT((camera->cam->transform().forward() - f).magnitude(), 0.1f) << "the train view looks elsewhere";

        // Back where the scene placed the camera, looking the same way: not from the low, side-on train view.
        c.toPool(*hud);
        EXPECT_TRUE(game->isFocusOnPool);
        EXPECT_EQ(hud->switchButtonIcon->sprite, "arrow_up");
        // Within the centring move's half second, and still there a moment later.
        for (const float wait : {0.55f, 0.5f}) {
            seconds(wait);
            EXPECT_NEAR((cameraPosition() - kCameraStart).magnitude(), 0, 1e-3f);
            EXPECT_NEAR((camera->cam->transform().forward() - f).magnitude(), 0, 1e-3f);
        }
        EXPECT_FLOAT_EQ(zoom(), CanvasManager::kPoolZoom);
    }
}

TEST_F(Hud, AfterPlayTheSwitchTurnsItsArrowButLeavesTheCameraOnTheTrain) {
    hud->PlayButton();
    seconds(1);
    ASSERT_FLOAT_EQ(zoom(), camera->initialSize);
    hud->Switch();
    EXPECT_EQ(hud->switchButtonIcon->sprite, "arrow_up");
    EXPECT_FALSE(game->isFocusOnPool);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(zoom(), camera->initialSize) << "no zoom to the pool";
    EXPECT_TRUE(camera->isEnabled) << "no centring move was started";
}

TEST_F(Hud, MoneyTextsFollowTheCurrencies) {
    money->cleanMoney.Increment(1500);
    money->dirtyMoney.Increment(42);
    EXPECT_EQ(hud->cleanMoneyText->text, "1.5<size=40>K</size>");
    EXPECT_EQ(hud->dirtyMoneyText->text, "42");
    EXPECT_EQ(hud->moneyDisplayTexts[0]->text, "1.5K") << "world signs carry no size tag";

    // The reloaded HUD listens once; the old one is gone from the event.
    const size_t listeners = ConsumableManager::OnValueChanged.subscriberCount();
    reloadScene();
    EXPECT_EQ(ConsumableManager::OnValueChanged.subscriberCount(), listeners);
    money->cleanMoney.Increment(1);
    EXPECT_EQ(hud->cleanMoneyText->text, "1");
}

TEST_F(Hud, TheGangSizeFollowsTheNegotiationTablesEveryTimeTheyChange) {
    NegotiationSpot::totalMafiaPopulation = 15;
    ProductionHooks::MafiaFiguresChanged();
    EXPECT_EQ(hud->mafiaGuysText->text, "15");
    NegotiationSpot::totalMafiaPopulation = 16;
    ProductionHooks::MafiaFiguresChanged();
    EXPECT_EQ(hud->mafiaGuysText->text, "16");
}

TEST_F(Hud, PoolReadoutsSumPowerAndEarningsItems) {
    frames(1);
    EXPECT_EQ(hud->tapPowerText->text, "+ 0.0");
    EXPECT_EQ(hud->earningsPercetageText->text, "+0%");
    addItem(Category::Power, 3);
    addItem(Category::Power, 4.5f);
    addItem(Category::Earnings, 12.5f);
    addItem(Category::Fuel, 100);
    frames(1);
    EXPECT_EQ(hud->tapPowerText->text, "+ 7.5");
    EXPECT_EQ(hud->earningsPercetageText->text, "+12.5%");
}

TEST_F(Hud, GangPanelShowsOnlyOnceItsTutorialStepIsDone) {
    hud->mafiaInfosGroup->alpha = 0.5f;
    hud->ActiveMafiaInfos(false);
    EXPECT_EQ(hud->mafiaInfosGroup->alpha, 0.5f);
    hud->ActiveMafiaInfos(true);
    EXPECT_EQ(hud->mafiaInfosGroup->alpha, 0);
    // While the lesson that leads below runs, the panel is already shown.
    ProductionHooks::currentStep = TutorialStepName::Removed;
    hud->ActiveMafiaInfos(true);
    EXPECT_EQ(hud->mafiaInfosGroup->alpha, 1);
    ProductionHooks::currentStep = TutorialStepName::None;
    hud->mafiaInfosGroup->alpha = 0;
    data->CompleteTutorial(TutorialStepName::Removed);
    hud->ActiveMafiaInfos(true);
    EXPECT_EQ(hud->mafiaInfosGroup->alpha, 1);
}

}  // namespace
}  // namespace game
