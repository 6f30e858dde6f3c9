// Text layout: wrapping, alignment, sizes, icons and kerning, against a font whose every glyph is half as
// wide as the size and as tall as it, so positions can be worked out by hand.
#if ASCENTIA_HAS_SDL
#include <gtest/gtest.h>

#include "engine/platform/sdl/TextLayout.h"

namespace eng {
namespace {

// At 10 px a glyph is 5 wide and 10 tall, with its top 8 above the baseline, and lines are 12
// apart.
class BlockFont : public GlyphSource {
public:
    Metrics metrics(int px) override { return {0.8f * float(px), 0.2f * float(px), 1.2f * float(px)}; }
    Glyph glyph(uint32_t cp, int px) override {
        Glyph g;
        g.advance = 0.5f * float(px);
        // A space advances the pen but has no ink, so it yields no quad. Quad indices in the tests
        // therefore count visible glyphs only.
        if (cp != ' ') {
            g.width = 0.5f * float(px);
            g.height = float(px);
            g.top = 0.8f * float(px);
        }
        return g;
    }
    float kerning(uint32_t left, uint32_t right, int px) override {
        return left == 'A' && right == 'V' ? -1.0f : 0;
    }
};

TextBlock lay(const std::string& s, Vec2 box, TextAlign align = TextAlign::Left, float size = 10,
              float ppu = 1) {
    // The font lives only for this call, so the tests read nothing but the finished block.
    BlockFont font;
    return layoutText(parseRichText(s, size), box, align, ppu, font);
}

// box.y is the glyph's top and y grows downwards, so the baseline lies 0.8 of the height below it
// at any text size.
float baselineOf(const TextQuad& q) {
    return q.box.y + 0.8f * q.box.height;
}

TEST(TextLayout, WrapsAtTheLastSpaceThatFits) {
    TextBlock b = lay("aaaa bbbb cccc", {50, 100});
    // Nine characters take 45 of the 50 units, and a tenth and eleventh would reach 55. The break
    // falls at the second space, which the width of 45 leaves out.
    ASSERT_EQ(b.lines, 2);
    ASSERT_EQ(b.quads.size(), 12u);
    EXPECT_FLOAT_EQ(b.quads[4].box.x, 25);  // first b after "aaaa "
    EXPECT_FLOAT_EQ(b.quads[8].box.x, 0);   // "cccc" starts the second line
    EXPECT_FLOAT_EQ(baselineOf(b.quads[8]) - baselineOf(b.quads[0]), 12);
    EXPECT_FLOAT_EQ(b.width, 45);
}

TEST(TextLayout, AWordLongerThanTheBoxBreaksBetweenLetters) {
    TextBlock b = lay("aaaaaaaaaa", {20, 100});
    // Four letters of 5 fill the width of 20, so ten letters split into 4, 4 and 2, and quad 4
    // starts the second line.
    EXPECT_EQ(b.lines, 3);
    EXPECT_FLOAT_EQ(b.quads[4].box.x, 0);
}

TEST(TextLayout, ABoxWithoutWidthKeepsOneLineCentredOnItsPoint) {
    TextBlock b = lay("aa bb", {0, 0}, TextAlign::Center);
    EXPECT_EQ(b.lines, 1);
    // Five characters of 5 make 25, half of it on each side of the point.
    EXPECT_FLOAT_EQ(b.quads.front().box.x, -12.5f);
    EXPECT_FLOAT_EQ(b.quads.back().box.x + b.quads.back().box.width, 12.5f);
}

struct AlignCase {
    TextAlign align;
    float firstX;
};
class TextAlignment : public ::testing::TestWithParam<AlignCase> {};
TEST_P(TextAlignment, PlacesTheLineInTheBox) {
    TextBlock b = lay("abcd", {100, 40}, GetParam().align);
    EXPECT_FLOAT_EQ(b.quads.front().box.x, GetParam().firstX);
    // One line is centred vertically: 10 px of ink block in 40 px.
    EXPECT_FLOAT_EQ(b.quads.front().box.y, 15);
}
// The four letters are 20 wide, which leaves 80 of the box's 100 free: none, half or all of it
// goes before the first glyph.
INSTANTIATE_TEST_SUITE_P(Lines, TextAlignment,
                         ::testing::Values(AlignCase{TextAlign::Left, 0}, AlignCase{TextAlign::Center, 40},
                                           AlignCase{TextAlign::Right, 80}));

TEST(TextLayout, SizeTagsScaleGlyphsOnOneBaseline) {
    TextBlock b = lay("<size=20>A</size>a", {200, 100});
    ASSERT_EQ(b.quads.size(), 2u);
    EXPECT_FLOAT_EQ(b.quads[0].box.height, 20);
    EXPECT_FLOAT_EQ(b.quads[1].box.height, 10);
    // The big A advances by half of its own size 20, so the small letter starts at 10.
    EXPECT_FLOAT_EQ(b.quads[1].box.x, 10);
    EXPECT_FLOAT_EQ(baselineOf(b.quads[0]), baselineOf(b.quads[1]));
}

TEST(TextLayout, PixelsPerUnitScaleTheWholeText) {
    TextBlock b = lay("ab", {200, 100}, TextAlign::Left, 10, 2.5f);
    // Size 10 at 2.5 pixels per unit is laid out as 25 px text, and its advance becomes 12.5.
    EXPECT_FLOAT_EQ(b.quads[0].box.height, 25);
    EXPECT_FLOAT_EQ(b.quads[1].box.x, 12.5f);
}

TEST(TextLayout, IconsTakeTheirPlaceInTheLine) {
    TextBlock b = lay("a<sprite=1>b", {200, 100});
    ASSERT_EQ(b.quads.size(), 3u);
    const TextQuad& icon = b.quads[1];
    EXPECT_EQ(icon.kind, TextQuad::Kind::Icon);
    // The quad carries the number from the tag, not a sprite name.
    EXPECT_EQ(icon.sprite, 1);
    EXPECT_GE(icon.box.x, 5);
    EXPECT_GE(b.quads[2].box.x, icon.box.x + icon.box.width);
    EXPECT_NEAR(icon.box.height, 10, 1);
}

// The buy cards' "+0.5" and price lines at the sizes the smallest windows give them: the glyphs' ink fills
// their advance, so what lies between icon and glyph is all the clear space there is.
struct IconSpacing {
    float pixels;    // text size on screen
    float minClear;  // either side of the icon
};
class IconClearSpace : public ::testing::TestWithParam<IconSpacing> {};

TEST_P(IconClearSpace, KeepsTheNeighbouringGlyphsOffTheIcon) {
    const IconSpacing c = GetParam();
    TextBlock b = lay("+5<sprite=2>7", {400, 100}, TextAlign::Left, c.pixels);
    ASSERT_EQ(b.quads.size(), 4u);
    const TextQuad &before = b.quads[1], &icon = b.quads[2], &after = b.quads[3];
    ASSERT_EQ(icon.kind, TextQuad::Kind::Icon);
    // The small allowance absorbs float rounding in the summed positions.
    EXPECT_GE(icon.box.x - (before.box.x + before.box.width), c.minClear - 1e-3f);
    EXPECT_GE(after.box.x - (icon.box.x + icon.box.width), c.minClear - 1e-3f);
    EXPECT_FLOAT_EQ(b.width, after.box.x + after.box.width) << "the line's width counts the icon's room";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconClearSpace,
                         ::testing::Values(IconSpacing{12, 1.5f}, IconSpacing{20, 2.4f},
                                           IconSpacing{60, 7.2f}));

TEST(TextLayout, LineBreaksAndEmptyLinesKeepTheirHeight) {
    TextBlock b = lay("a\n\nb", {200, 100});
    EXPECT_EQ(b.lines, 3);
    // Two full line steps of 12, then only the 10 of ink for the last line.
    EXPECT_FLOAT_EQ(b.height, 12 + 12 + 10);
    // The empty line gives no quad, so quad 1 is the b two lines down.
    EXPECT_FLOAT_EQ(baselineOf(b.quads[1]) - baselineOf(b.quads[0]), 24);
}

TEST(TextLayout, ATrailingLineBreakOpensNoLineBelow) {
    const TextBlock one = lay("a", {200, 100}), ended = lay("a\n", {200, 100}),
                    tagged = lay("a<br>", {200, 100});
    for (const TextBlock* b : {&ended, &tagged}) {
        EXPECT_EQ(b->lines, 1);
        EXPECT_FLOAT_EQ(b->height, one.height);
        ASSERT_EQ(b->quads.size(), 1u);
        EXPECT_FLOAT_EQ(b->quads[0].box.y, one.quads[0].box.y) << "centred as the text without the break";
    }
    EXPECT_EQ(lay("a\n\n", {200, 100}).lines, 2) << "an empty line before the last break stays";
}

TEST(TextLayout, KerningMovesTheFollowingGlyph) {
    TextBlock kerned = lay("AV", {200, 100});
    TextBlock plain = lay("AW", {200, 100});
    // V and W have the same advance here, so the one pixel between them is the kerning of the pair
    // A and V alone.
    EXPECT_FLOAT_EQ(kerned.quads[1].box.x, plain.quads[1].box.x - 1);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenSequences) {
    // One sequence each of one, two, three and four bytes.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F600}));
    // The lead byte lacks its continuation, so it alone is replaced and decoding resumes at the
    // bracket.
    EXPECT_EQ(decodeUtf8("\xC3("), (std::vector<uint32_t>{0xFFFD, '('}));
    // A sequence cut off by the end of the string gives one replacement for each leftover byte,
    // not one for the whole.
    EXPECT_EQ(decodeUtf8("x\xE2\x82"), (std::vector<uint32_t>{'x', 0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace eng
#endif
