/*
 * Checks how a popup opens and closes over time. Show switches the container on, fades the dim in
 * and then grows the panel; Hide shrinks the panel, fades the dim out and then switches the
 * container off. IsOpen changes only at the end of either sequence, so the tests sample the state
 * between steps as well as at the end.
 */
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/widgets/UiScene.h"
#include "widgets/Popup.h"

namespace game {
namespace {

// A closed popup as the scenes hold them: an inactive container with a clear dim and a shrunk panel.
class PopupScene : public testing::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        startScene([this](eng::World& w) {
            eng::Canvas& canvas = overlayCanvas(w, "UI");
            eng::SceneObject& holder = w.createObject("Popups", &canvas.transform());
            eng::RectTransform& box = element(w, canvas, "MissionPopup", {}, {1080, 1920});
            box.object().setActive(false);
            background = &element(w, box, "Background", {}, {1080, 1920}).object().addComponent<eng::Image>();
            background->setAlpha(0);
            background->raycastTarget = false;
            eng::RectTransform& panel = element(w, box, "Panel", {}, {800, 900});
            panel.transform().setLocalScale(eng::Vec3::zero());
            // The component sits on the holder and not inside the container, so switching the
            // container off does not switch off the Popup that has to open it again.
            popup = &holder.addComponent<Popup>();
            popup->container = &box.object();
            popup->popup = &panel.transform();
            popup->background = background;
            // Given on a scale of 0 to 255, while alpha() runs from 0 to 1: 180 / 255 is about
            // 0.706.
            popup->backgroundAlpha = 180;
        });
        frames(1);
    }
    float panelScale() { return popup->popup->localScale().x; }
    bool containerOn() { return popup->container->activeSelf(); }

    eng::Ref<Popup> popup;
    eng::Ref<eng::Image> background;
};

TEST_F(PopupScene, OpensInTwoStepsOfATenthOfASecond) {
    popup->Show();
    EXPECT_TRUE(containerOn());
    seconds(0.05f);
    EXPECT_GT(background->alpha(), 0);
    EXPECT_LT(background->alpha(), 180 / 255.0f);
    EXPECT_EQ(panelScale(), 0);  // the panel waits for the dim

    // At 0.11 s the dim is complete and takes touches, but the panel has only begun to grow, so
    // the popup does not count as open yet.
    seconds(0.06f);
    EXPECT_NEAR(background->alpha(), 180 / 255.0f, 1e-6f);
    EXPECT_TRUE(background->raycastTarget);
    EXPECT_FALSE(popup->IsOpen());

    seconds(0.1f);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FLOAT_EQ(panelScale(), 1);
}

TEST_F(PopupScene, ClosesInTwoStepsOfEightHundredthsAndSwitchesTheContainerOff) {
    popup->Show();
    seconds(0.25f);
    ASSERT_TRUE(popup->IsOpen());

    popup->Hide();
    frames(5);  // 0.083 s
    EXPECT_EQ(panelScale(), 0);
    EXPECT_GT(background->alpha(), 0.6f);  // the dim goes second, just starting
    EXPECT_FALSE(background->raycastTarget);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(containerOn());

    // About 0.173 s after Hide, past the 0.16 s that both steps take together.
    seconds(0.09f);
    EXPECT_EQ(background->alpha(), 0);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(containerOn());
}

TEST_F(PopupScene, HoldsStillWhileTheGameIsPaused) {
    engine().time().setTimeScale(0);
    // Lets a frame pass with the new time scale before the popup is shown.
    frames(1);
    popup->Show();
    seconds(0.5f);
    EXPECT_EQ(background->alpha(), 0);
    EXPECT_FALSE(popup->IsOpen());
    engine().time().setTimeScale(1);
    seconds(0.25f);
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(PopupScene, ShowingWhileClosingEndsOpen) {
    popup->Show();
    seconds(0.25f);
    popup->Hide();
    // At 0.1 s the panel has shrunk and the dim is halfway out. If the rest of the closing still
    // ran after the new Show, it would switch the container off under the open popup.
    seconds(0.1f);
    popup->Show();
    seconds(0.5f);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(containerOn());
    EXPECT_FLOAT_EQ(panelScale(), 1);
    EXPECT_NEAR(background->alpha(), 180 / 255.0f, 1e-6f);
}

}  // namespace
}  // namespace game
