#include "engine/ui/Image.h"
#include "tests/widgets/UiScene.h"
#include "widgets/UIChecker.h"

namespace game {
namespace {

// An image covering the lower half of the screen; the upper half shows the world.
class CheckerScene : public testing::UiScene {
protected:
    static constexpr eng::Vec2 kOnPanel{540, 300};
    static constexpr eng::Vec2 kOnWorld{540, 1500};

    void SetUp() override {
        UiScene::SetUp();
        startScene([](eng::World& w) {
            w.createObject("Core").addComponent<UIChecker>();
            eng::Canvas& canvas = overlayCanvas(w, "UI");
            element(w, canvas, "ShopPanel", {0, -480}, {1080, 960}).object().addComponent<eng::Image>();
        });
        frames(1);
        checker = UIChecker::Instance();
        ASSERT_NE(checker, nullptr);
    }
    UIChecker* checker = nullptr;
};

TEST_F(CheckerScene, AFingerOnThePanelIsOverTheInterfaceAndTheAnswerOutlivesTheTouch) {
    input->touchBegin(0, kOnPanel);
    frames(1);
    EXPECT_TRUE(checker->IsOverUI);
    input->touchMove(0, kOnWorld);  // a drag off the panel follows the finger
    frames(1);
    EXPECT_FALSE(checker->IsOverUI);
    input->touchMove(0, kOnPanel);
    frames(1);
    input->touchEnd(0);
    frames(3);
    EXPECT_TRUE(checker->IsOverUI);  // no finger down: the last answer stays

    input->touchBegin(1, kOnWorld);
    frames(1);
    EXPECT_FALSE(checker->IsOverUI);
}

TEST_F(CheckerScene, WithoutTouchTheMouseDecides) {
    input->setTouchSupported(false);
    input->pointerPress(kOnPanel);
    frames(1);
    EXPECT_TRUE(checker->IsOverUI);
    input->pointerRelease();
    frames(2);
    EXPECT_FALSE(checker->IsOverUI);  // a mouse that is not pressed is over nothing
    input->pointerPress(kOnWorld);
    frames(1);
    EXPECT_FALSE(checker->IsOverUI);
}

}  // namespace
}  // namespace game
