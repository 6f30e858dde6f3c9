// The shipped presenters, idle (no lesson queued): how each comes and goes, on real time.
#include <string>

#include <gtest/gtest.h>

#include "app/scenes/AscentiaScene.h"
#include "core/TutorialHooks.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"
#include "widgets/DialogueBox.h"
#include "widgets/Finger.h"
#include "widgets/MainCharacterManager.h"

namespace game {
namespace {

class Presenters : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Set before the scene is built, so that no lesson drives the presenters while a test
        // shows and hides them by hand.
        TutorialHooks::enabled = false;
        startScene([](eng::World& w) { buildAscentiaScene(w); });
        headless->frames(1);
        presenters = MainCharacterManager::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(presenters, nullptr);
    }
    // Dereferences the result unchecked, so it is only for placements that exist. The test that
    // removes one calls GetCharacter itself.
    MainCharacter& placement(CharacterEmphasis e) { return *presenters->GetCharacter(e); }
    // The placements share one speech box. It is reached through the Bottom one here, yet it also
    // shows what Up and Center say.
    const DialogueBox& box() { return *placement(CharacterEmphasis::Bottom).dialogueBox; }
    DialogueSetup saying(const char* text, Side boxSide) {
        DialogueSetup d;
        d.showDialogueBox = true;
        d.text = text;
        d.boxSide = boxSide;
        return d;
    }
    // Shows and waits out the fade; true when onComplete ran.
    bool show(MainCharacter& who, const DialogueSetup& d) {
        bool done = false;
        who.Show(d, d.highlighterSetup, {}, 0, [&done] { done = true; });
        // Longer than the fade in, so the callback has already run when done is read.
        headless->seconds(0.3f);
        return done;
    }
    MainCharacterManager* presenters = nullptr;
};

TEST_F(Presenters, EachPlacementIsFoundByItsEmphasisAndAMissingOneIsNone) {
    for (CharacterEmphasis e : {CharacterEmphasis::Bottom, CharacterEmphasis::Center, CharacterEmphasis::Up})
        ASSERT_NE(presenters->GetCharacter(e), nullptr) << eng::enumName(e);
    presenters->mainCharacters.pop_back();  // the Up placement
    // The lookup answers null and does not fall back to another placement, so a caller has to
    // allow for that.
    EXPECT_EQ(presenters->GetCharacter(CharacterEmphasis::Up), nullptr);
}

// Which box sides open the speech box, per placement: the centre one always opens it, the others only beside
// or above themselves; every show completes either way.
TEST_F(Presenters, TheBoxOpensOnlyForTheSidesItsPlacementHasAPlaceFor) {
    struct Case {
        CharacterEmphasis who;
        Side side;
        bool opens;
    };
    // The result depends on the pair and not on the side alone: Side::Down leaves the box closed
    // for Up but opens it for Center.
    for (const Case& c :
         {Case{CharacterEmphasis::Up, Side::Down, false}, Case{CharacterEmphasis::Up, Side::Right, true},
          Case{CharacterEmphasis::Bottom, Side::UpLeft, true},
          Case{CharacterEmphasis::Bottom, Side::Forward, false},
          Case{CharacterEmphasis::Center, Side::Down, true},
          Case{CharacterEmphasis::Center, Side::DownRight, true}}) {
        SCOPED_TRACE(std::string(eng::enumName(c.who)) + " " + std::string(eng::enumName(c.side)));
        MainCharacter& who = placement(c.who);
        EXPECT_TRUE(show(who, saying("Hello", c.side)));
        EXPECT_TRUE(who.isShowing);
        EXPECT_EQ(box().isOpen, c.opens);
        if (c.opens) {
            EXPECT_EQ(box().dialogueText->text, "Hello");
        }
        // Hides through the manager, which finds the presenter that is up. The wait outlasts both
        // the presenter's fade and the box's closing, so the next case starts with everything
        // closed.
        presenters->Hide();
        headless->seconds(0.6f);
        EXPECT_FALSE(who.isShowing);
        EXPECT_FALSE(box().isOpen);
    }
}

TEST_F(Presenters, ComingAndGoingRunOnRealTimeWhileTheGameIsPaused) {
    // With a time scale of 0, anything that ran on game time would stand still. The fades must
    // still finish within the waits below.
    engine().time().setTimeScale(0);
    headless->frames(1);
    MainCharacter& who = placement(CharacterEmphasis::Center);
    EXPECT_TRUE(show(who, saying("Paused", Side::DownLeft)));
    EXPECT_EQ(who.canvasGroup->alpha, 1.0f);
    who.Hide();
    headless->seconds(0.2f);
    EXPECT_FALSE(who.isShowing);
    EXPECT_EQ(who.canvasGroup->alpha, 0.0f);
}

TEST_F(Presenters, HidingAPresenterThatIsNotShowingLeavesTheHandAlone) {
    TutorialManager& tutorial = *TutorialManager::Instance();
    tutorial.ShowFinger(false, *placement(CharacterEmphasis::Bottom).dialoguePositionSide, 0, 0);
    const Finger& hand = *tutorial.finger;
    // The hand has to be visible first, or the check after Hide would prove nothing.
    ASSERT_EQ(hand.transform().localScale().x, 1.0f);
    placement(CharacterEmphasis::Up).Hide();
    EXPECT_EQ(hand.transform().localScale().x, 1.0f);
    // A presenter that is up takes the hand with it when no lesson wants it kept.
    show(placement(CharacterEmphasis::Up), saying("Bye", Side::Right));
    placement(CharacterEmphasis::Up).Hide();
    // No frame runs between Hide and this check, so the hand must vanish within the call itself.
    EXPECT_EQ(hand.transform().localScale().x, 0.0f);
}

}  // namespace
}  // namespace game
