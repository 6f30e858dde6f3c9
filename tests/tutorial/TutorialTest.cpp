// The lessons on the shipped content, as new and returning players meet them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/TutorialHooks.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "merge/MergeFinger.h"
#include "production/ProductionTypes.h"
#include "production/WorkSpotKinds.h"
#include "production/WorkerKinds.h"
#include "tests/tutorial/TutorialFixture.h"
#include "widgets/DialogueBox.h"
#include "widgets/Finger.h"
#include "widgets/MainCharacterManager.h"

namespace game::testing {
namespace {

using S = TutorialStepName;
using Names = std::vector<std::string>;

// Adds what the presenters say and which of them is showing. The tests mostly follow one path:
// write a record, start the scene, wait until a lesson is current, act as the player would, then
// compare the current step, its sub-step and the completed list. The record has to come before the
// start, because the queue of lessons is built from it.
class Lessons : public TutorialFixture {
protected:
    // Reaches the dialogue box through the first presenter, whichever one is showing, so the
    // presenters are taken to share a box. A closed box gives an empty string. The presenter list
    // must not be empty.
    std::string speech() {
        const MainCharacterManager* presenters = MainCharacterManager::Instance();
        const MainCharacter* any = presenters->mainCharacters.front().get();
        const DialogueBox* box = any->dialogueBox.get();
        return box && box->isOpen ? box->dialogueText->text : std::string();
    }
    bool presenterShowing(CharacterEmphasis e) {
        return MainCharacterManager::Instance()->GetCharacter(e)->isShowing;
    }
    // Past the 1 s guard of a step's first tap.
    void tapAfterGuard() {
        // The extra 0.1 s keeps the tap clear of the guard's edge. The wait counts from the call,
        // so it is enough even if the step has only just begun.
        seconds(1.1f);
        tapScreen();
    }
};

TEST_F(Lessons, AFirstLaunchQueuesTheWelcomeAndTheFirstRunAndFadesTheBuyPanelUntilTheGateOpens) {
    start();
    // One frame is enough to queue the names but not to open the gate, so the queue can be seen
    // before a lesson starts.
    headless->frames(1);
    EXPECT_EQ(tutorial().nextSteps, (Names{"Indroduction", "FirstTry"}));
    EXPECT_FALSE(tutorial().loaded);
    EXPECT_EQ(current(), "None");
    EXPECT_FALSE(panel().blocksRaycasts);
    EXPECT_FALSE(pressable("Coal")) << "the panel is deaf while it fades out";

    seconds(0.5f);
    EXPECT_TRUE(tutorial().loaded);
    EXPECT_EQ(current(), "Indroduction") << "the smaller index of the two starts";
    EXPECT_EQ(subStep(), 0);
    EXPECT_LT(panel().alpha, 0.05f);
    EXPECT_FALSE(playShown());
    EXPECT_TRUE(presenterShowing(CharacterEmphasis::Center));
    EXPECT_EQ(speech(), "Welcome, conductor! Your train has to climb the mountain.");

    tapAfterGuard();
    EXPECT_EQ(subStep(), 1);
    seconds(0.3f);
    EXPECT_TRUE(presenterShowing(CharacterEmphasis::Bottom));
    EXPECT_EQ(speech(), "Items in this pool power the train: fuel, power and money.");
    // No guard wait here: it covers a step's first tap only, so a tap 0.3 s into the second
    // sub-step counts. It is the last sub-step, so the tap also ends the lesson.
    tapScreen();
    headless->frames(2);
    EXPECT_EQ(completed(), (Names{"Indroduction"}));
    EXPECT_EQ(current(), "FirstTry");
}

// The guard counts real time: a step that stops the game clock can still be tapped away after its second.
TEST_F(Lessons, APausingStepFreezesGameTimeWhileItsPresenterAndTheTapGuardRunOnRealTime) {
    // The callback runs after the scene is built and before its first frame, so the flag is in
    // place when the step begins.
    start([this] { step(S::Indroduction).tutorialSubSteps[0].pauseGame = true; });
    seconds(0.4f);
    ASSERT_EQ(current(), "Indroduction");
    EXPECT_EQ(timeScale(), 0.0f);
    // The next 0.3 s pass in real time only; the game clock must read exactly the same afterwards.
    const float gameTime = engine().time().time();
    seconds(0.3f);
    EXPECT_EQ(engine().time().time(), gameTime);
    EXPECT_TRUE(presenterShowing(CharacterEmphasis::Center));

    tapScreen();  // about half a second into the step
    EXPECT_EQ(subStep(), 0) << "a tap inside the first second is ignored, not kept";
    // Adds to the half second already spent in the step, which makes about 1.2 s and puts the
    // second tap past the guard.
    seconds(0.7f);
    tapScreen();
    EXPECT_EQ(subStep(), 1);
    EXPECT_EQ(timeScale(), 1.0f) << "the next sub-step does not pause";
}

TEST_F(Lessons, ARelaunchBeforeTheFirstRunEndedPlaysTheFirstRunAgainAndPlayAndTheCountdownMoveItOn) {
    // With the first run not ended, FirstTry is the only name queued; the later lessons are not
    // pending yet.
    record({S::Indroduction}, false);
    start();
    seconds(0.5f);
    EXPECT_EQ(tutorial().nextSteps, (Names{"FirstTry"}));
    ASSERT_EQ(current(), "FirstTry");
    EXPECT_TRUE(playShown());
    EXPECT_FALSE(pressable("Coal"));
    const Finger& hand = *tutorial().finger;
    EXPECT_EQ(hand.targetRect.get(),
              CanvasManager::Instance()->playButton->getComponent<eng::RectTransform>());

    // Play moves the step from sub-step 0 to 1, and the countdown, not a tap, moves it on to 2.
    CanvasManager::Instance()->PlayButton();
    EXPECT_EQ(subStep(), 1);
    seconds(0.9f);  // the countdown's "2"
    EXPECT_EQ(subStep(), 2);
    EXPECT_EQ(hand.transform().localScale().x, 1.0f) << "the hand shows where to tap";
    EXPECT_EQ(hand.targetRect.get(), Shop::Instance()->rectTransform.get());
    EXPECT_EQ(completed(), (Names{"Indroduction"})) << "the first run is recorded at the next entry";
}

// From the first entry after the first run to the end of the lessons a run can teach, as a player does it.
TEST_F(Lessons, ANewPlayerAfterTheFirstRunIsLedThroughEveryPoolLessonInIndexOrderAndEachIsRecordedOnce) {
    // The record says the first run has ended but does not list FirstTry as done. The entry itself
    // adds that name and then queues the five lessons that follow.
    record({S::Indroduction}, true, 100);
    start();
    seconds(0.5f);
    EXPECT_EQ(completed(), (Names{"Indroduction", "FirstTry"}));
    EXPECT_EQ(tutorial().nextSteps,
              (Names{"EarningsXDistance", "BuyCoal", "Merge", "FuelExplanation", "SecondTry"}));
    ASSERT_EQ(current(), "EarningsXDistance");
    EXPECT_FALSE(pressable("Coal"));
    tapAfterGuard();

    // Gives the next queued lesson time to become current after the tap that ended the last one.
    headless->frames(2);
    ASSERT_EQ(current(), "BuyCoal");
    EXPECT_TRUE(pressable("Coal")) << why("Coal");
    EXPECT_FALSE(pressable("Bolt")) << "only the Coal button works in the Coal lesson";
    EXPECT_FALSE(pressable("Ticket"));
    buy("Coal");
    EXPECT_EQ(current(), "BuyCoal") << "one Coal is not two";
    buy("Coal");
    ASSERT_EQ(current(), "Merge");
    EXPECT_TRUE(button("Bolt").buyButton->interactable) << "the lock goes with its lesson";

    // Long enough for the hint hand to have begun at least one cycle over the two Coals.
    seconds(1.5f);
    const MergeFinger& hint = *tutorial().mergeFinger;
    EXPECT_TRUE(hint.merging);
    EXPECT_GE(hint.cycles, 1);
    std::vector<Item*> two = coal();
    ASSERT_EQ(two.size(), 2u);
    // A touch without any movement: picking an item up is enough to stop the hint, and letting go
    // where it was merges nothing.
    input->touchBegin(0, screenOf(*two[0]));
    headless->frames(1);
    EXPECT_FALSE(hint.merging) << "the first pick-up stops the hint";
    EXPECT_EQ(hint.myRect->anchoredPosition, hint.initialPos);
    input->touchEnd(0);
    seconds(0.5f);
    // Fetched again after the release, so the drag works with the items that are in the pool now.
    two = coal();
    ASSERT_EQ(two.size(), 2u);
    drag(*two[0], *two[1]);
    seconds(0.5f);
    ASSERT_EQ(current(), "FuelExplanation");

    seconds(0.3f);
    EXPECT_NEAR(tutorial().fadeForTutorial->alpha, TutorialManager::kDimAlpha, 1e-4);
    // This lesson takes two taps; only the first has to wait out the guard.
    tapAfterGuard();
    seconds(0.3f);
    tapScreen();
    seconds(0.3f);
    EXPECT_EQ(tutorial().fadeForTutorial->alpha, 0.0f) << "the dimming goes with its lesson";
    ASSERT_EQ(current(), "SecondTry");
    EXPECT_TRUE(playShown());
    CanvasManager::Instance()->PlayButton();
    EXPECT_EQ(current(), "None");
    // Time in which a panel fading back in would show, so an alpha of exactly 0 means it stayed
    // away.
    seconds(0.5f);
    EXPECT_EQ(panel().alpha, 0.0f) << "the lesson's end does not bring the buy panel back for the run";
    EXPECT_FALSE(panel().blocksRaycasts);
    EXPECT_FALSE(playShown());

    const Names done{"Indroduction", "FirstTry",        "EarningsXDistance", "BuyCoal",
                     "Merge",        "FuelExplanation", "SecondTry"};
    EXPECT_EQ(completed(), done);
    // Reading the saved text back shows that the list and its order survive the write, not only
    // that they are right in memory.
    DataManager::Instance()->SaveData();
    EXPECT_EQ(PlayerDataJson::Read(stored())->completedTutorials, done);
}

TEST_F(Lessons, AffordableBoltsAndTicketsBeforePlayTeachThemselvesAndNineRecordedStepsEndTheTutorial) {
    // Ten steps can be added, so this record starts with seven. The two purchases bring it to nine
    // while Removed is still missing, and nine is enough to end the tutorial.
    record(allBut({S::BuyEnginePart, S::BuyTicket, S::Removed}), true, 500);
    start();
    seconds(0.5f);
    ASSERT_EQ(current(), "BuyEnginePart");
    EXPECT_FALSE(pressable("Coal"));
    EXPECT_FALSE(pressable("Ticket"));
    buy("Bolt");
    seconds(0.3f);
    ASSERT_EQ(current(), "BuyTicket");
    buy("Ticket");
    EXPECT_EQ(current(), "None");
    std::vector<std::string> done = completed();
    EXPECT_EQ(done.size(), 9u);
    // Sorting puts equal names side by side, which is the only place adjacent_find looks.
    std::sort(done.begin(), done.end());
    EXPECT_EQ(std::adjacent_find(done.begin(), done.end()), done.end()) << "no step twice";

    // The reload starts from the stored record, so the two new steps have to be saved first.
    DataManager::Instance()->SaveData();
    reload();
    seconds(1);
    EXPECT_FALSE(tutorial().loaded) << "with nine steps recorded the gate is never run";
    EXPECT_EQ(current(), "None");
    EXPECT_TRUE(GameManager::Instance()->isFocusOnPool);
}

// Each lesson ends on what it asks for, and only then.
TEST_F(Lessons, EachLessonEndsOnItsOwnAction) {
    // One row for each lesson. notYet runs first and must leave the lesson current; act then has
    // to end it and record it once.
    struct Case {
        S step;
        std::vector<S> left;  // not recorded at the start
        std::vector<ItemsInPoolData> pool;
        std::function<void()> act;
        std::function<void()> notYet;  // done first: must not end the lesson
    };
    const ItemsInPoolData coalItem{1, int(Category::Fuel), int(ItemType::Coal), {}};
    // Every row leaves two steps unrecorded, the one under test and a spare. Out of ten this
    // records eight; leaving out only the tested one would record nine, and then the gate would
    // never run and no lesson would start.
    const std::vector<Case> cases = {
        {S::BuyCoal, {S::BuyCoal, S::Removed}, {}, [this] { buy("Coal"); }, [this] { buy("Coal"); }},
        {S::Merge,
         {S::Merge, S::Removed},
         {coalItem, coalItem},
         [this] {
             const std::vector<Item*> two = coal();
             // A failed ASSERT returns from this lambda only, so the checks after act() still run
             // and fail in their turn.
             ASSERT_EQ(two.size(), 2u);
             drag(*two[0], *two[1]);
             seconds(0.5f);
         },
         [this] { tapAfterGuard(); }},
        {S::SecondTry,
         {S::SecondTry, S::Removed},
         {},
         [] { CanvasManager::Instance()->PlayButton(); },
         [this] { tapAfterGuard(); }},
        {S::Removed,
         {S::Removed, S::BuyTicket},
         {},
         [this] {
             // Walks down by child name. A part that is not found turns desk into null and the
             // loop carries the null along, so the ASSERT reports it instead of the walk crashing.
             eng::Transform* desk = &world().find("P1")->transform();
             for (const char* part : {"Socket", "Desk", "Spot0"}) desk = desk ? desk->find(part) : nullptr;
             ASSERT_NE(desk, nullptr);
             desk->object().getComponent<ResourceDeliverySpot>()->DoUpgrade(UpgradeType::Quality);
         },
         [this] {
             tapAfterGuard();
             ASSERT_EQ(subStep(), 1) << "the explanation is tapped away; the upgrade is still to come";
         }},
    };
    for (const Case& c : cases) {
        const std::string name(TutorialStepNameText(c.step));
        SCOPED_TRACE(name);
        // The framework has already set the fixture up, so each round first takes down what is
        // there. The last round's set-up is left for the framework's TearDown.
        TearDown();
        SetUp();
        record(allBut(c.left), true, 1000, c.pool);
        start();
        // The record alone does not queue this lesson; production asks for it through the hook,
        // and the test stands in for that.
        if (c.step == S::Removed) ProductionHooks::AddStep(S::Removed);
        seconds(1.5f);
        ASSERT_EQ(current(), name);
        // For BuyCoal both actions are the same purchase: the first makes one Coal, the second the
        // two that the lesson waits for.
        c.notYet();
        EXPECT_EQ(current(), name);
        const Names before = completed();
        EXPECT_EQ(std::count(before.begin(), before.end(), name), 0);
        c.act();
        // The step's end is checked a frame later, so an ending that is noticed only on the next
        // update counts too.
        headless->frames(1);
        const Names done = completed();
        EXPECT_EQ(std::count(done.begin(), done.end(), name), 1);
        EXPECT_NE(current(), name);
    }
}

// A merge lesson over a pool with one Coal: the hand stays unseen until a second one lies there to show.
TEST_F(Lessons, TheHintHandWaitsUnseenForASecondCoalAndThenShowsTheMergeBetweenTheTwo) {
    const ItemsInPoolData coalItem{1, int(Category::Fuel), int(ItemType::Coal), {}};
    record(allBut({S::Merge, S::Removed}), true, 100, {coalItem});
    start();
    seconds(2);
    ASSERT_EQ(current(), "Merge");
    const MergeFinger& hint = *tutorial().mergeFinger;
    EXPECT_TRUE(hint.merging);
    EXPECT_EQ(hint.cycles, 0);
    EXPECT_EQ(hint.canvasGroup->alpha, 0.0f);
    // The second Coal is what the waiting hand needs: merging was already true, but no cycle had
    // been counted.
    ItemsManager::Instance()->BuyItem(*button("Coal").itemInfos->item);
    seconds(0.5f);
    EXPECT_EQ(hint.cycles, 1);
    EXPECT_GT(hint.canvasGroup->alpha, 0.5f);
    // The first cycle began within the last 0.5 s. After 2.4 s more the second has begun, and a
    // third could not come before 4.8 s.
    seconds(2.4f);
    EXPECT_EQ(hint.cycles, 2) << "one cycle lasts 2.4 s";
}

// The offline-gains screen shuts the gate while it is up: nothing starts until it opens it again.
TEST_F(Lessons, AGateShutBeforeItOpensHoldsEveryLessonBackUntilItIsOpenedAgain) {
    start();
    // The gate has to be shut before it opens by itself, which it would do within the first half
    // second.
    headless->frames(1);
    TutorialHooks::ToggleTutorialTrigger(false);
    // Four times the wait that is enough for a lesson to start on an open gate.
    seconds(2);
    EXPECT_FALSE(tutorial().loaded);
    EXPECT_EQ(current(), "None");
    TutorialHooks::ToggleTutorialTrigger(true);
    seconds(0.3f);
    EXPECT_EQ(current(), "Indroduction");
}

TEST_F(Lessons, CompletingTheFirstRunPointsTheHandAtTheBuyPanelInsteadOfShowingPlay) {
    record({S::Indroduction}, false);
    start();
    seconds(0.5f);
    ASSERT_EQ(current(), "FirstTry");
    // Ends the step directly, without Play. FirstTry is recorded at once here, whereas after Play
    // it waits for the next entry.
    tutorial().CompleteCurrentStep();
    const Finger& hand = *tutorial().finger;
    EXPECT_EQ(hand.targetRect.get(), Shop::Instance()->rectTransform.get());
    EXPECT_EQ(hand.rectOffset.y, TutorialManager::kShopFingerOffsetY);
    EXPECT_EQ(completed(), (Names{"Indroduction", "FirstTry"}));
    EXPECT_FALSE(step(S::FirstTry).object().activeSelf()) << "the step object is closed";
}

// The pyramid lesson's second part asks for the upgrades: the hand points at the first tab of the strip, and
// the strip is there to be pressed.
TEST_F(Lessons, ThePyramidLessonPointsAtTheFirstTabOnceTheExplanationIsTappedAway) {
    // Leaves two steps open so that eight are recorded; with nine the lesson could not start.
    record(allBut({S::Removed, S::BuyTicket}), true, 0);
    start();
    ProductionHooks::AddStep(S::Removed);
    seconds(1.5f);
    ASSERT_EQ(current(), "Removed");
    ASSERT_EQ(subStep(), 0);
    // The first sub-step only explains and goes with a tap; the second stays until an upgrade is
    // made, so the hand can be examined at leisure.
    tapAfterGuard();
    ASSERT_EQ(subStep(), 1);
    const Finger& hand = *tutorial().finger;
    eng::SceneObject* tab = world().find("Tab_0");
    ASSERT_TRUE(tab) << "the strip is not shown";
    EXPECT_EQ(hand.targetRect.get(), tab->getComponent<eng::RectTransform>())
        << (hand.targetRect ? hand.targetRect->object().name() : std::string("nothing"));
    EXPECT_FALSE(hand.targetWorld.get()) << "no world target wins over the tab";
    EXPECT_TRUE(hand.object().activeInHierarchy());
    const eng::Button* press = tab->getComponent<eng::Button>();
    ASSERT_TRUE(press);
    EXPECT_TRUE(press->isActiveAndEnabled() && press->isInteractable());
}

// ---- what goes wrong without a guard ----------------------------------------------------------------------

TEST_F(Lessons, APendingNameWithoutAStepObjectIsSkippedWithOneLogLineAndTheOthersStillPlay) {
    eng::Log::Capture log;
    start();
    // By now the names are queued but none has started. Removing the object at this point leaves a
    // pending name with nothing behind it.
    headless->frames(1);  // the gate is still shut
    auto& steps = tutorial().tutorialSteps;
    steps.erase(std::remove(steps.begin(), steps.end(), eng::Ref<TutorialStep>(&step(S::Indroduction))),
                steps.end());
    seconds(1);
    EXPECT_EQ(current(), "FirstTry");
    // Exactly one line: the name is dropped when it is skipped, not tried again every frame.
    EXPECT_EQ(log.count("Indroduction has no step object"), 1);
}

TEST_F(Lessons, RemovingAPausedCurrentStepLetsTheGameRunAgainAndKeepsItCurrent) {
    start([this] { step(S::Indroduction).tutorialSubSteps[0].pauseGame = true; });
    seconds(0.5f);
    ASSERT_EQ(timeScale(), 0.0f);
    // Removing the current step undoes its hold on the game, the stopped clock and the faded
    // panel, but does not complete it or move on to the next.
    TutorialHooks::RemoveStep(S::Indroduction);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(current(), "Indroduction");
    EXPECT_FALSE(tutorial().doingStep);
    EXPECT_TRUE(panel().blocksRaycasts) << "the buy panel comes back";
    // Long enough for FirstTry to have started if the removed step no longer stood in its way.
    seconds(1);
    EXPECT_EQ(current(), "Indroduction") << "no other step starts while it stays current";
    EXPECT_EQ(tutorial().nextSteps, (Names{"FirstTry"}));
}

TEST_F(Lessons, ASubStepWhosePresenterIsMissingCanStillBeTappedOn) {
    eng::Log::Capture log;
    // Takes away the one presenter the first sub-step asks for, before the first frame, so the
    // step meets the gap when it begins.
    start([] {
        auto& all = MainCharacterManager::Instance()->mainCharacters;
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [](const eng::Ref<MainCharacter>& c) {
                                     return c->characterEmphasis == CharacterEmphasis::Center;
                                 }),
                  all.end());
    });
    seconds(0.5f);
    ASSERT_EQ(current(), "Indroduction");
    // With nobody to animate, the flag must be down already; the tap that follows has to get
    // through.
    EXPECT_FALSE(step(S::Indroduction).doingAnimation);
    tapAfterGuard();
    EXPECT_EQ(subStep(), 1);
    EXPECT_EQ(log.count("no presenter for Center"), 1);
}

TEST_F(Lessons, PlayDuringAPausedStepStillCountsDownAndStartsTheTrain) {
    record({S::Indroduction}, false);
    // Paused as Play is pressed and in the sub-step Play moves on to.
    start([this] {
        step(S::FirstTry).tutorialSubSteps[0].pauseGame = true;
        step(S::FirstTry).tutorialSubSteps[1].pauseGame = true;
    });
    seconds(0.5f);
    ASSERT_EQ(current(), "FirstTry");
    ASSERT_EQ(timeScale(), 0.0f);
    CanvasManager::Instance()->PlayButton();
    // The game clock is stopped in both sub-steps, so the train can only start if the countdown
    // runs regardless of it.
    seconds(3.5f);
    EXPECT_TRUE(GameManager::Instance()->trainMoving) << "the countdown reached GO!";
}

TEST_F(Lessons, TheContentCheckNamesAStepWithoutAnObjectAndAStepWithTwo) {
    start();
    EXPECT_TRUE(tutorial().ContentProblems().empty());
    // One changed name causes two problems: BuyCoal now has two objects and BuyTicket has none.
    // They are reported in that order.
    step(S::BuyTicket).stepName = S::BuyCoal;
    const std::vector<std::string> problems = tutorial().ContentProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("BuyCoal has 2 step objects"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("BuyTicket has no step object"), std::string::npos) << problems[1];
}

// The first pyramid's first gang client waits at the lift for the pyramid lesson: once the lesson is done, or
// when nine recorded lessons crowd it out, the client must ride down, or the underground never gets one.
TEST_F(Lessons, TheFirstGangClientRidesDownOnceThePyramidLessonIsDoneOrCrowdedOut) {
    for (const bool crowdedOut : {false, true}) {
        SCOPED_TRACE(crowdedOut ? "crowded out" : "lesson played");
        TearDown();
        SetUp();
        // Leaving out Removed alone records nine steps, so the lesson never plays. Leaving out
        // BuyTicket as well records eight, and the lesson still has room.
        record(crowdedOut ? allBut({S::Removed}) : allBut({S::Removed, S::BuyTicket}), true);
        // record() has no argument for the money earned in total, so the stored record is read
        // back, changed and written again before the scene loads it.
        PlayerData r = *PlayerDataJson::Read(prefs.getString("Save_Data", ""));
        r.totalMoneyEarned = 300;  // enough for the houses to send gang clients
        prefs.setString("Save_Data", PlayerDataJson::Write(r));
        start();
        // Counts the gang clients on floor 0 at the moment of the call, so it is called anew for
        // each check.
        auto downstairs = [this] {
            int n = 0;
            for (const SpecialSpawnWorker* w : world().findObjectsOfType<SpecialSpawnWorker>())
                if (w->currentFloor == 0) ++n;
            return n;
        };
        seconds(1);
        if (!crowdedOut) {
            // Nothing adds the lesson by hand here. The 90 s let a client walk to the lift and the
            // scene bring the lesson up itself.
            for (int i = 0; i < 90; ++i) seconds(1);
            ASSERT_EQ(current(), "Removed");
            EXPECT_EQ(downstairs(), 0) << "held at the lift while the lesson runs";
            tapAfterGuard();
            eng::Transform* desk = &world().find("P1")->transform();
            for (const char* part : {"Socket", "Desk", "Spot0"}) desk = desk ? desk->find(part) : nullptr;
            ASSERT_NE(desk, nullptr);
            // The upgrade is what ends the second sub-step, and with it the reason to hold the
            // client.
            desk->object().getComponent<ResourceDeliverySpot>()->DoUpgrade(UpgradeType::Quality);
            headless->frames(1);
            ASSERT_NE(current(), "Removed");
        }
        // Holds on both paths. When crowded out, the record began without this name and no lesson
        // was played, yet the name must be listed by now.
        const Names done = completed();
        EXPECT_EQ(std::count(done.begin(), done.end(), "Removed"), 1);
        int rode = 0;
        // Looks once a second for up to 120 s and stops at the first client downstairs, as the
        // ride has no fixed moment.
        for (int i = 0; i < 120 && rode == 0; ++i) {
            seconds(1);
            rode = downstairs();
        }
        EXPECT_GT(rode, 0);
    }
}

}  // namespace
}  // namespace game::testing
