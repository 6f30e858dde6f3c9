// Button clicks: on release over the button the touch went down on, while it and its groups are interactable.
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/ScrollRect.h"

namespace eng::test {
namespace {

// Two buttons side by side, "A" with a text label on it, inside a panel with a canvas group and a scroll
// list.
class Buttons : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& c = canvas("Hud");
        RectTransform& panel = element(c, "Panel", {0, 0}, {1, 1}, {}, {});
        group = &panel.object().addComponent<CanvasGroup>();
        scroll = &panel.object().addComponent<ScrollRect>();
        scroll->setEnabled(false);
        a = &button(panel, "A", {-200, 0}, {200, 100});
        b = &button(panel, "B", {200, 0}, {200, 100});
        element(*a, "Label", {0, 0}, {1, 1}, {}, {}).object().addComponent<Text>("Buy <sprite=1>");
        subA = a->onClick.subscribe([this] { ++clicksA; });
        subB = b->onClick.subscribe([this] { ++clicksB; });
    }

public:  // the case table's set-ups reach in
    CanvasGroup* group = nullptr;
    ScrollRect* scroll = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0, clicksB = 0;
    Subscription subA, subB;
};

const Vec2 kOnA{340, 960}, kOnAEdge{430, 1000}, kOnB{740, 960}, kOff{540, 1500};

struct ClickCase {
    const char* name;
    std::function<void(Buttons&)> setup;
    Vec2 from, to;
    int expectedA;
};

class ButtonClicks : public Buttons, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, ClickOnlyOnReleaseOverThePressedButton) {
    const ClickCase& k = GetParam();
    if (k.setup) k.setup(*this);
    ui->processPointer({0, k.from, true, true, false});
    EXPECT_EQ(clicksA, 0) << "no click on press";
    ui->processPointer({0, k.to, false, false, true});
    EXPECT_EQ(clicksA, k.expectedA);
    EXPECT_EQ(clicksB, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClicks,
    ::testing::Values(
        ClickCase{"Tap", nullptr, kOnA, kOnA, 1},
        ClickCase{"MovedWithinTheButton", nullptr, kOnA, kOnAEdge, 1},
        ClickCase{"ReleasedOnAnother", nullptr, kOnA, kOnB, 0},
        ClickCase{"ReleasedOutside", nullptr, kOnA, kOff, 0},
        ClickCase{"PressedElsewhere", nullptr, kOff, kOnA, 0},
        ClickCase{"NotInteractable", [](Buttons& t) { t.a->interactable = false; }, kOnA, kOnA, 0},
        ClickCase{"GroupNotInteractable", [](Buttons& t) { t.group->interactable = false; }, kOnA, kOnA, 0},
        ClickCase{"ButtonDisabled", [](Buttons& t) { t.a->setEnabled(false); }, kOnA, kOnA, 0},
        ClickCase{"LabelIsNotARaycastTarget",
                  [](Buttons& t) {
                      t.a->object().transform().child(0).object().getComponent<Text>()->raycastTarget = false;
                  },
                  kOnA, kOnA, 1},
        ClickCase{"DraggedInAScrollList", [](Buttons& t) { t.scroll->setEnabled(true); }, kOnA, kOnAEdge, 0},
        ClickCase{"SmallMoveInAScrollList", [](Buttons& t) { t.scroll->setEnabled(true); }, kOnA,
                  kOnA + Vec2{3, 4}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buttons, InteractableIsReadAtRelease) {
    ui->processPointer({0, kOnA, true, true, false});
    a->interactable = false;
    ui->processPointer({0, kOnA, false, false, true});
    EXPECT_EQ(clicksA, 0);

    // Two fingers on two buttons: each release clicks its own.
    a->interactable = true;
    ui->processPointer({1, kOnA, true, true, false});
    ui->processPointer({2, kOnB, true, true, false});
    ui->processPointer({2, kOnB, false, false, true});
    ui->processPointer({1, kOnA, false, false, true});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);

    // A canceled touch never clicks; click() always does.
    ui->processPointer({1, kOnA, true, true, false});
    ui->processPointer({1, kOnA, false, false, true, true});
    EXPECT_EQ(clicksA, 1);
    a->interactable = false;
    a->click();
    EXPECT_EQ(clicksA, 2);
}

TEST_F(Buttons, NonInteractableButtonStillSwallowsTheTouch) {
    // B moved under A: A, on top and not interactable, takes the touch and B gets nothing.
    b->object().getComponent<RectTransform>()->anchoredPosition = {-200, 0};
    b->transform().setAsFirstSibling();
    a->interactable = false;
    tap(kOnA);
    EXPECT_EQ(clicksA + clicksB, 0);
}

TEST_F(Buttons, TapThroughTheInputPhaseClicksOnceThoughTouchesAlsoDriveThePointer) {
    auto scripted = std::make_unique<ScriptedInput>();
    ScriptedInput& script = *scripted;
    h.engine().addSystem<Input>(std::move(scripted));  // found by the UI without being told

    script.touchBegin(0, kOnA);
    h.frames(1);
    EXPECT_TRUE(ui->isPointerOverUI());
    EXPECT_TRUE(ui->isPointerOverUI(0));
    EXPECT_EQ(clicksA, 0);
    script.touchEnd(0);
    h.frames(3);
    EXPECT_EQ(clicksA, 1);

    script.pointerPress(kOnB);
    h.frames(1);
    script.pointerRelease();
    h.frames(2);
    EXPECT_EQ(clicksB, 1);
    EXPECT_FALSE(ui->isPointerOverUI());
}

}  // namespace
}  // namespace eng::test
