/*
 * Checks two small interface widgets: the presenter's speech box and the button that switches
 * haptics. For the box, Setup writes the text, places the box beside a screen point, picks an
 * arrow and pops the box in if it is closed, while Close shrinks and fades it again. For the
 * button, the stored player record is the source of truth, and the icon and the pulses have to
 * follow it. Both fixtures run one frame before the test, so the widgets have started when it
 * begins.
 */
#include "core/DataManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/widgets/UiScene.h"
#include "widgets/DialogueBox.h"
#include "widgets/HapticsButton.h"

namespace game {
namespace {

// The presenter's speech box on a canvas of scale 2, closed: shrunk and clear.
class DialogueScene : public testing::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        startScene([this](eng::World& w) {
            eng::Canvas& canvas = overlayCanvas(w, "Tutorial");
            // Sizes below are in canvas units, so 280 by 120 covers 560 by 240 px on the screen.
            // Setup takes its element position in pixels.
            canvas.scaleFactor = 2;
            eng::RectTransform& rect = element(w, canvas, "DialogueBox", {}, {280, 120});
            rect.transform().setLocalScale(eng::Vec3::zero());
            box = &rect.object().addComponent<DialogueBox>();
            box->canvas = &canvas;
            box->rect = &rect;
            box->canvasGroup = &rect.object().addComponent<eng::CanvasGroup>();
            // Scale 0 and alpha 0 are the closed state that the pop-in starts from and Close
            // returns to.
            box->canvasGroup->alpha = 0;
            box->dialogueText = &element(w, rect, "Text", {}, {260, 100}).object().addComponent<eng::Text>();
            auto arrow = [&](const char* name) {
                return eng::Ref<eng::Image>(
                    &element(w, rect, name, {}, {20, 20}).object().addComponent<eng::Image>());
            };
            box->leftArrow = arrow("LeftArrow");
            box->rightArrow = arrow("RightArrow");
            box->downArrow = arrow("DownArrow");
            box->upArrow = arrow("UpArrow");
        });
        frames(1);
    }
    // Which arrows show, as "LRDU" with '-' for hidden ones.
    std::string arrows() {
        std::string s;
        s += box->leftArrow->object().activeSelf() ? 'L' : '-';
        s += box->rightArrow->object().activeSelf() ? 'R' : '-';
        s += box->downArrow->object().activeSelf() ? 'D' : '-';
        s += box->upArrow->object().activeSelf() ? 'U' : '-';
        return s;
    }
    eng::Ref<DialogueBox> box;
};

TEST_F(DialogueScene, TheArrowPointsBackAtTheElement) {
    struct Case {
        Side side;
        const char* arrows;
    };
    // The side says where the box goes, so the arrow sits on the opposite edge: a box to the left
    // shows its right arrow. Diagonals follow their vertical half, and Forward is treated like
    // Down.
    for (Case c : {Case{Side::Left, "-R--"}, Case{Side::Right, "L---"}, Case{Side::UpRight, "--D-"},
                   Case{Side::UpLeft, "--D-"}, Case{Side::Down, "---U"}, Case{Side::DownLeft, "---U"},
                   Case{Side::Forward, "---U"}}) {
        box->Setup("Tap!", {540, 960, 0}, c.side, 0);
        EXPECT_EQ(arrows(), c.arrows) << "side " << int(c.side);
    }
}

TEST_F(DialogueScene, SitsBesideAndBelowTheElementScaledWithTheCanvas) {
    // 280 units wide at scale 2 is 560 px: 400 px beside the element, and 140 px below it.
    box->Setup("Merge two coals", {500, 1000, 0}, Side::Down, 0);
    // Down also moves the box sideways: 500 + 400 = 900 across and 1000 - 140 = 860 up.
    EXPECT_NEAR(box->rect->worldPosition().x, 900, 1e-3f);
    EXPECT_NEAR(box->rect->worldPosition().y, 860, 1e-3f);
    box->Setup("Merge two coals", {500, 1000, 0}, Side::Left, 0);
    // Left goes the other way by the same distance: 500 - 400 = 100.
    EXPECT_NEAR(box->rect->worldPosition().x, 100, 1e-3f);
    EXPECT_EQ(box->dialogueText->text, "Merge two coals");
}

TEST_F(DialogueScene, PopsInOnRealTimeOnceAndAgainOnlyAfterClosing) {
    // Stops game time, so any progress below must come from real time.
    engine().time().setTimeScale(0);
    box->Setup("Hello", {540, 960, 0}, Side::Down, 0.2f);
    EXPECT_EQ(box->rect->transform().localScale().x, 0);
    // The pop-in starts tilted by -30 degrees, which reads back as 330.
    EXPECT_NEAR(box->rect->transform().localEulerAngles().z, 330, 1e-3f);
    seconds(0.15f);
    EXPECT_EQ(box->rect->transform().localScale().x, 0);  // waiting out its delay
    // Now at 0.55 s. After the delay of 0.2 s, this leaves 0.35 s for the pop-in to finish.
    seconds(0.4f);
    EXPECT_FLOAT_EQ(box->rect->transform().localScale().x, 1);
    EXPECT_NEAR(box->canvasGroup->alpha, 1, 1e-6f);
    EXPECT_TRUE(box->isOpen);

    // Open: a new text moves the box without a second pop-in.
    box->Setup("Next", {200, 960, 0}, Side::Right, 0);
    EXPECT_FALSE(eng::Tweens::current().isTweening(box->rect->transform()));
    EXPECT_FLOAT_EQ(box->rect->transform().localScale().x, 1);

    box->Close();
    // The flag drops at once, while the box is still shrinking and fading. The wait that follows
    // covers that animation.
    EXPECT_FALSE(box->isOpen);
    seconds(0.55f);
    EXPECT_EQ(box->canvasGroup->alpha, 0);
    EXPECT_NEAR(box->rect->transform().localScale().x, 0, 1e-6f);

    box->Setup("Again", {540, 960, 0}, Side::Down, 0);
    // Closing cleared the open state, so this Setup starts a new pop-in straight away.
    EXPECT_TRUE(eng::Tweens::current().isTweening(box->rect->transform()));
}

class HapticsScene : public testing::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        startScene([this](eng::World& w) {
            // Created ahead of the button, which needs the player record to choose its first icon.
            w.createObject("Core").addComponent<DataManager>();
            eng::SceneObject& o = w.createObject("HapticsButton");
            o.addComponent<eng::RectTransform>();
            button = &o.addComponent<HapticsButton>();
            button->buttonIcon = &o.addComponent<eng::Image>();
            button->hapticsOnSprite = {"haptics_on"};
            button->hapticsOffSprite = {"haptics_off"};
        });
        frames(1);
    }
    // Counts the haptic calls that the recording service has noted since the start, including the
    // one made when the button starts.
    size_t pulses() const { return services.recorder.callsOf("haptics").size(); }
    bool recordSaysOn() const { return DataManager::Instance()->Player_Data.hapticsOn; }
    eng::Ref<HapticsButton> button;
};

TEST_F(HapticsScene, TheIconFollowsTheRecordAndSwitchingOnPulsesOnce) {
    ASSERT_TRUE(recordSaysOn());  // a fresh game has haptics on
    EXPECT_EQ(button->buttonIcon->sprite, "haptics_on");
    EXPECT_EQ(pulses(), 1u);  // the start shows the setting

    // Switching off changes the record and the icon without a pulse, so the count stays at 1.
    // Switching on again adds one and makes it 2.
    button->ToggleHaptics();
    EXPECT_FALSE(recordSaysOn());
    EXPECT_EQ(button->buttonIcon->sprite, "haptics_off");
    EXPECT_EQ(pulses(), 1u);

    button->ToggleHaptics();
    EXPECT_TRUE(recordSaysOn());
    EXPECT_EQ(button->buttonIcon->sprite, "haptics_on");
    EXPECT_EQ(pulses(), 2u);
}

}  // namespace
}  // namespace game
