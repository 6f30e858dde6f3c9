// Sliders, page scrollers, layout groups and the JSON dump of the interface.
#include "tests/engine/ui/UiFixture.h"

#include "engine/platform/Json.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/Slider.h"

namespace eng::test {
namespace {

// Builds small interfaces on the 1080 x 1920 screen of UiTest and checks values, notices and pixel
// rectangles against numbers worked out by hand. In the parameterised tests a case struct carries
// the inputs and the expected results, and one test body runs for each entry of the instantiated
// list. Sliders and pages are read straight after the call that changes them, while layout groups
// need a frame to place their children. Screen y grows upwards, so the layout checks turn top
// edges into distances down from the top.
struct SliderCase {
    float min, max, set, expected;
    bool whole;
};

class SliderClamp : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderClamp, ValueReadsBackClampedToTheRange) {
    const SliderCase& k = GetParam();
    Slider& s = h.world().createObject("Bar").addComponent<Slider>();
    // The rounding mode and the range go in before the value, so setValue meets the limits under
    // test: 300 in 10 to 250 reads back as 250, and 3.6 in whole numbers as 4.
    s.wholeNumbers = k.whole;
    s.setRange(k.min, k.max);
    s.setValue(k.set);
    EXPECT_FLOAT_EQ(s.value(), k.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderClamp,
                         ::testing::Values(SliderCase{0, 1, 0.25f, 0.25f, false},
                                           SliderCase{0, 1, 1.5f, 1, false}, SliderCase{0, 1, -2, 0, false},
                                           SliderCase{10, 250, 300, 250, false},
                                           SliderCase{10, 250, 3, 10, false},
                                           SliderCase{0, 10, 3.6f, 4, true}));

TEST_F(UiTest, SliderNotifiesChangesAndDrivesItsFill) {
    Canvas& c = canvas("Hud");
    RectTransform& bar = element(c, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 20});
    RectTransform& fill = element(bar, "Fill", {0, 0}, {1, 1}, {}, {});
    Slider& s = bar.object().addComponent<Slider>();
    s.fillRect = &fill;
    // Declared before sub and so destroyed after it, because the callback writes to it by
    // reference.
    std::vector<float> seen;
    Subscription sub = s.onValueChanged.subscribe([&](float v) { seen.push_back(v); });
    // Setting the range must give no notice here: the first entry expected in seen is the 50 set
    // next.
    s.setRange(0, 200);
    s.setValue(50);
    // Clamped to 200, and the notice carries the clamped value, not the 500 asked for.
    s.setValue(500);
    s.setValue(900);     // already at the top: no notice
    s.setMaxValue(100);  // the range shrinks under the value
    EXPECT_EQ(seen, (std::vector<float>{50, 200, 100}));
    // The value was pulled from 200 down to the new maximum of 100, so it sits at the very end of
    // the range.
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1);
    // The list keeps its three entries, yet the fill still follows: 25 out of 100 puts its right
    // anchor at 0.25.
    s.setValueWithoutNotify(25);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    // The 400 x 20 bar is centred on (540, 960), so it starts at (340, 950); a quarter of its
    // width is 100.
    expectRect(fill.screenRect(), {340, 950, 100, 20});
}

// A 600 x 400 view in the middle of the screen, over content that is three pages high. A page is
// as tall as the view, so one page fills it and turning a page moves the content by 400.
class Pages : public UiTest {
protected:
    void SetUp() override {
        // Has to come first, since canvas() builds in the world of the started engine.
        UiTest::SetUp();
        Canvas& c = canvas("Hud");
        RectTransform& view = element(c, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 400});
        view.object().addComponent<Image>();
        // Hangs from the view's top edge with its pivot there, so page 0 starts in view; 1200 is
        // three pages of 400.
        content = &element(view, "Content", {0, 1}, {1, 1}, {}, {0, 1200}, {0.5f, 1});
        for (int i = 0; i < 3; ++i)
            pages[i] = &element(*content, "Page" + std::to_string(i), {0, 1}, {1, 1}, {0, -400.f * float(i)},
                                {0, 400}, {0.5f, 1});
        scroller = &view.object().addComponent<PageScroller>();
        scroller->content = content;
        sub = scroller->onPageChanged.subscribe([this](int p) { changes.push_back(p); });
    }
    // The screen y of a page's top edge; the view's top edge is at 1160.
    float pageTop(int i) { return pages[i]->screenRect().max().y; }

    RectTransform* content = nullptr;
    RectTransform* pages[3] = {};
    PageScroller* scroller = nullptr;
    std::vector<int> changes;
    // Declared after changes, which its callback writes to, so that it is destroyed first.
    Subscription sub;
};

TEST_F(Pages, GoToPageBringsThePageIntoViewAndReportsChanges) {
    EXPECT_EQ(scroller->pageCount(), 3);
    EXPECT_NEAR(pageTop(0), 1160, 1e-3f);
    // Page 2 starts 800 below the content's top, so the content has to rise by 800 to bring that
    // edge to 1160. The position is read without running a frame, so the move has to be immediate.
    scroller->goToPage(2);
    EXPECT_EQ(scroller->currentPage(), 2);
    EXPECT_NEAR(pageTop(2), 1160, 1e-3f);
    scroller->goToPage(7);  // clamped: already there
    scroller->goToPage(2);
    EXPECT_EQ(changes, std::vector<int>{2});
    // Anything below the first page is clamped to 0, and jumping over page 1 gives one notice, not
    // two.
    scroller->goToPage(-1);
    EXPECT_EQ(scroller->currentPage(), 0);
    EXPECT_NEAR(pageTop(0), 1160, 1e-3f);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(Pages, SwipeTurnsOnePageAndShortDragsDoNot) {
    // The view spans y 760 to 1160, so the drag starts inside it; its 200 pixels count as a swipe
    // where the 30 of the next one do not.
    drag({540, 900}, {540, 1100});  // finger up: next page
    EXPECT_EQ(scroller->currentPage(), 1);
    drag({540, 900}, {540, 930});  // below the threshold
    EXPECT_EQ(scroller->currentPage(), 1);
    drag({540, 1100}, {540, 900});
    EXPECT_EQ(scroller->currentPage(), 0);
    // The same swipe that turned the page at the start now does nothing and adds no notice.
    scroller->setEnabled(false);
    drag({540, 900}, {540, 1100});
    EXPECT_EQ(scroller->currentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

struct LayoutCase {
    const char* name;
    LayoutGroup::Kind kind;
    std::vector<Vec2>
        topLefts;  // of children c, a, d (b is inactive), in canvas units from the group's top-left
};

class Layouts : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The children start with different positions and pivots, so correct places show that the group
// overrides their positions and allows for each pivot. The inactive b must take neither a place
// nor a gap.
TEST_P(Layouts, ChildrenArePlacedInSiblingOrder) {
    const LayoutCase& k = GetParam();
    Canvas& c = canvas("Hud");
    // The group's top-left corner is at pixel (0, 1920).
    RectTransform& groupRect = element(c, "Grid", {0, 1}, {0, 1}, {}, {250, 600}, {0, 1});
    LayoutGroup& g = groupRect.object().addComponent<LayoutGroup>(k.kind);
    g.padding = {10, 0, 20, 0};
    g.spacing = {5, 8};
    g.cellSize = {100, 50};
    RectTransform& a = element(groupRect, "a", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {100, 50});
    RectTransform& b = element(groupRect, "b", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
    RectTransform& cc = element(groupRect, "c", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50}, {0, 0});
    RectTransform& d = element(groupRect, "d", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50}, {1, 1});
    b.object().setActive(false);
    // The sibling order is now c, a, b, d, which differs from the order of creation and tells the
    // two apart.
    cc.transform().setAsFirstSibling();
    h.frames(1);  // laid out after the late hooks

    RectTransform* order[] = {&cc, &a, &d};
    for (size_t i = 0; i < 3; ++i) {
        Rect r = order[i]->screenRect();
        EXPECT_NEAR(r.x, k.topLefts[i].x, 1e-3f) << order[i]->name();
        // The top of the screen is at 1920, so a top edge at y 1900 counts as 20 down.
        EXPECT_NEAR(1920 - r.max().y, k.topLefts[i].y, 1e-3f) << order[i]->name();
        EXPECT_NEAR(r.width, 100, 1e-3f);
    }
}

// The padding puts the first child at (10, 20). Steps are 100 + 5 across and 50 + 8 down, which
// gives x 10, 115, 220 and y 20, 78, 136. The row runs on past the group's width of 250 without
// wrapping. The grid has 240 of room after the padding: two cells take 205, three would take 310,
// so d starts a second row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Layouts,
    ::testing::Values(LayoutCase{"Row", LayoutGroup::Kind::Horizontal, {{10, 20}, {115, 20}, {220, 20}}},
                      LayoutCase{"Column", LayoutGroup::Kind::Vertical, {{10, 20}, {10, 78}, {10, 136}}},
                      // 250 wide fits two 100-wide cells per row
                      LayoutCase{"Grid", LayoutGroup::Kind::Grid, {{10, 20}, {115, 20}, {10, 78}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 400 x 300 group with padding 10 left and right, 20 top and bottom; children c (100 x 50), a (100 x 50)
// and d (60 x 30), in that order.
struct AlignedCase {
    const char* name;
    LayoutGroup::Kind kind;
    // 0 lets a grid take as many columns as fit its room.
    int columns;
    // x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
    Vec2 alignment;
    // When set, the group's height becomes that of the block plus the top and bottom padding.
    bool fitHeight;
    std::vector<Vec2> topLefts;  // of c, a, d, in canvas units from the group's top-left
    float groupHeight;
};

class AlignedLayouts : public UiTest, public ::testing::WithParamInterface<AlignedCase> {};

TEST_P(AlignedLayouts, TheBlockSitsWhereItsAlignmentPutsIt) {
    const AlignedCase& k = GetParam();
    Canvas& c = canvas("Hud");
    // The pivot lies in the top-left corner, so a change of height moves the bottom edge and
    // leaves the top at 1920.
    RectTransform& groupRect = element(c, "Group", {0, 1}, {0, 1}, {}, {400, 300}, {0, 1});
    LayoutGroup& g = groupRect.object().addComponent<LayoutGroup>(k.kind);
    g.padding = {10, 10, 20, 20};
    g.spacing = {5, 8};
    g.cellSize = {100, 50};
    g.columns = k.columns;
    g.childAlignment = k.alignment;
    g.fitHeight = k.fitHeight;
    RectTransform& cc = element(groupRect, "c", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
    RectTransform& a = element(groupRect, "a", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
    RectTransform& d = element(groupRect, "d", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60, 30});
    h.frames(1);

    // Read after the frame, since fitHeight may have resized the group in it.
    const Rect group = groupRect.screenRect();
    EXPECT_NEAR(group.height, k.groupHeight, 1e-3f);
    EXPECT_NEAR(group.max().y, 1920, 1e-3f) << "the group's top stays put";
    RectTransform* order[] = {&cc, &a, &d};
    for (size_t i = 0; i < 3; ++i) {
        Rect r = order[i]->screenRect();
        EXPECT_NEAR(r.x - group.x, k.topLefts[i].x, 1e-3f) << order[i]->name();
        EXPECT_NEAR(group.max().y - r.max().y, k.topLefts[i].y, 1e-3f) << order[i]->name();
    }
}

// Alignment shares out the room left over. The centred row leaves 380 - 270 = 110; half of that
// plus 10 of padding is 65. In the middle, 260 - 50 = 210 gives 105 + 20 = 125, and d, 20 shorter
// than the row, drops another 10 to 135. The bottom-right column starts at 20 + 260 - 146 = 134,
// and d, 40 narrower, moves right to 330. A fitted height leaves no vertical room, so the last
// case starts at 20 despite its bottom alignment, and the group is 146 + 40 = 186 high.
INSTANTIATE_TEST_SUITE_P(Alignments, AlignedLayouts,
                         ::testing::Values(
                             // 270 x 50 block in 380 x 260 of room
                             AlignedCase{"RowCentredAtTheTop",
                                         LayoutGroup::Kind::Horizontal,
                                         0,
                                         {0.5f, 1},
                                         false,
                                         {{65, 20}, {170, 20}, {275, 20}},
                                         300},
                             AlignedCase{"RowInTheMiddle",
                                         LayoutGroup::Kind::Horizontal,
                                         0,
                                         {0.5f, 0.5f},
                                         false,
                                         {{65, 125}, {170, 125}, {275, 135}},
                                         300},
                             // 100 x 146 block
                             AlignedCase{"ColumnAtTheBottomRight",
                                         LayoutGroup::Kind::Vertical,
                                         0,
                                         {1, 0},
                                         false,
                                         {{290, 134}, {290, 192}, {330, 250}},
                                         300},
                             // three 100-wide cells fit the 380 of room: one row of 310, centred
                             AlignedCase{"GridCentredFitsThreeColumns",
                                         LayoutGroup::Kind::Grid,
                                         0,
                                         {0.5f, 1},
                                         false,
                                         {{45, 20}, {150, 20}, {45 + 210, 20}},
                                         300},
                             // two columns, two rows: 205 x 108, and the group shrinks to it and its padding
                             AlignedCase{"GridFitsTheGroupsHeight",
                                         LayoutGroup::Kind::Grid,
                                         2,
                                         {0.5f, 1},
                                         true,
                                         {{97.5f, 20}, {202.5f, 20}, {97.5f, 78}},
                                         148},
                             AlignedCase{"ColumnFitsTheGroupsHeight",
                                         LayoutGroup::Kind::Vertical,
                                         0,
                                         {0, 0},
                                         true,
                                         {{10, 20}, {10, 78}, {10, 136}},
                                         186}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, DumpListsTheTreeWithTextVerbatim) {
    Canvas& c = canvas("Hud");
    // Stretched along the bottom edge: the canvas's full 1080 across and 300 high, which the dump
    // lists as x, y, width, height.
    RectTransform& panel = element(c, "Shop", {0, 0}, {1, 0}, {0, 0}, {0, 300}, {0.5f, 0});
    CanvasGroup& g = panel.object().addComponent<CanvasGroup>();
    g.alpha = 0.5f;
    g.interactable = false;
    Button& buy = button(panel, "Buy", {}, {200, 100});
    element(buy, "Price", {0, 0}, {1, 1}, {}, {})
        .object()
        .addComponent<Text>("<size=40>K</size> 12<sprite=0>");
    element(c, "Hidden", {0, 0}, {1, 1}, {}, {}).object().setActive(false);

    std::optional<Json> j = parseJson(ui->dumpUi());
    // Ends the test when the dump does not parse, because the lines below dereference the
    // optional.
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ((*j)["screen"], Json::parse("[1080,1920]"));
    const Json& root = (*j)["canvases"][0]["root"];
    EXPECT_EQ(root["name"], "Hud");
    const Json& shop = root["children"][0];
    EXPECT_EQ(shop["rect"], Json::parse("[0,0,1080,300]"));
    // 0.5 is exact in binary, so the float survives the trip through text and compares equal to
    // the double.
    EXPECT_EQ(shop["alpha"], 0.5);
    EXPECT_EQ(shop["interactable"], false);
    const Json& price = shop["children"][0]["children"][0];
    EXPECT_EQ(price["text"], "<size=40>K</size> 12<sprite=0>");
    EXPECT_EQ(price["active"], true);
    // An inactive element is still listed, in its sibling place after the shop, and only marked as
    // inactive.
    EXPECT_EQ(root["children"][1]["active"], false);
}

}  // namespace
}  // namespace eng::test
