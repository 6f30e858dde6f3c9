// Rich text: which tags shape the drawn runs and which are dropped or kept as plain text.
#if ASCENTIA_HAS_SDL
#include <gtest/gtest.h>

#include "engine/platform/sdl/RichText.h"

namespace eng {
namespace {

using RunKind = RichRun::Kind;

// The builders set only what a case is about; the other fields keep RichRun's defaults.
RichRun text(std::string s, float size, Color c = Color::white()) {
    RichRun r;
    r.text = std::move(s);
    r.size = size;
    r.color = c;
    return r;
}
RichRun icon(int index, float size) {
    RichRun r;
    r.kind = RunKind::Sprite;
    r.sprite = index;
    r.size = size;
    return r;
}
// A sprite given by name has no index yet, so it keeps -1 and carries the name.
RichRun named(std::string name, float size) {
    RichRun r = icon(-1, size);
    r.spriteName = std::move(name);
    return r;
}
RichRun lineBreak(float size) {
    RichRun r;
    r.kind = RunKind::LineBreak;
    r.size = size;
    return r;
}

struct Case {
    const char* input;
    std::vector<RichRun> expected;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

// 36 is the base size: text and icons outside a size tag get it, and relative sizes start from it.
TEST_P(RichTextCases, ParsesIntoRuns) {
    const Case& c = GetParam();
    EXPECT_EQ(parseRichText(c.input, 36), c.expected) << "input: " << c.input;
}

const Color kRed = Color::bytes(0xff, 0x00, 0x00);
// What the short form #1ab8 must give: each digit is doubled, and the fourth pair, 0x88, is the
// alpha.
const Color kTeal = Color::bytes(0x11, 0xaa, 0xbb, 0x88);

// Sizes nest: 50% of 36 is 18, +4 inside it gives 22, and each closing tag returns to the size
// around it, 18 and then 36. Bold, italic and underline tags vanish without splitting the run. A
// stray closing tag or an unreadable colour is dropped and its text stays, while a '<' that forms
// no tag is kept as written.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"+12<sprite=1>", {text("+12", 36), icon(1, 36)}},
        Case{"<sprite index=2> fuel", {icon(2, 36), text(" fuel", 36)}},
        Case{"<sprite name=\"coin\">", {named("coin", 36)}},
        Case{"<size=40>K</size> 12<sprite=0>", {text("K", 40), text(" 12", 36), icon(0, 36)}},
        Case{"<size=50%>a<size=+4>b</size>c</size>d",
             {text("a", 18), text("b", 22), text("c", 18), text("d", 36)}},
        Case{"<color=#ff0000>red</color> plain", {text("red", 36, kRed), text(" plain", 36)}},
        Case{"<color=#1ab8>x", {text("x", 36, kTeal)}},
        Case{"<b>bold</b> <i>it</i><u>u</u>", {text("bold itu", 36)}},
        Case{"one<br>two\nthree",
             {text("one", 36), lineBreak(36), text("two", 36), lineBreak(36), text("three", 36)}},
        Case{"a < b and c>d", {text("a < b and c>d", 36)}}, Case{"<3 love", {text("<3 love", 36)}},
        Case{"closing </size> without opening", {text("closing  without opening", 36)}},
        Case{"<color=nonsense>still white", {text("still white", 36)}},
        Case{"unterminated <size=40", {text("unterminated <size=40", 36)}}));

// The last argument turns tags off; the newline still becomes a run of its own, at the given size.
TEST(RichText, PlainModeKeepsTagsAsWrittenButStillBreaksLines) {
    EXPECT_EQ(parseRichText("<b>x</b>\ny", 20, false),
              (std::vector<RichRun>{text("<b>x</b>", 20), lineBreak(20), text("y", 20)}));
}

TEST(RichText, EmptyTextHasNoRuns) {
    EXPECT_TRUE(parseRichText("", 36).empty());
}

}  // namespace
}  // namespace eng
#endif
