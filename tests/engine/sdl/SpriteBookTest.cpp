// Sprite book: names map to shapes by exact name, longest prefix, then the default; broken content names the
// file and the field.
#if ASCENTIA_HAS_SDL
#include <gtest/gtest.h>

#include "engine/platform/sdl/SpriteBook.h"

namespace eng {
namespace {

// Every lookup step can be told apart by its shape: ring and triangle come only from exact names,
// circle and star from prefixes, and rect from the default.
const char* kBook = R"({
  "default": { "shape": "rect", "color": [0.5, 0.5, 0.5] },
  "prefixes": { "icon_": { "shape": "circle" }, "icon_big_": { "shape": "star" } },
  "sprites": { "icon_coin": { "shape": "ring", "param": 0.3, "color": [1, 0.8, 0.1, 0.9] },
               "icon_down": { "shape": "triangle", "flipY": true } },
  "textSprites": ["icon_power", "icon_coin"]
})";

TEST(SpriteBook, LooksUpExactThenLongestPrefixThenDefault) {
    SpriteBook book = SpriteBook::parse(kBook, "sprites.json");
    const SpriteShape& coin = book.shape("icon_coin");
    EXPECT_EQ(coin.kind, SpriteShape::Kind::Ring);
    EXPECT_FLOAT_EQ(coin.param, 0.3f);
    EXPECT_EQ(coin.color, (Color{1, 0.8f, 0.1f, 0.9f}));
    EXPECT_FALSE(coin.flipY);
    EXPECT_TRUE(book.shape("icon_down").flipY);
    // Both prefixes fit icon_big_star, and the longer icon_big_ wins over icon_. icon_fire fits
    // only icon_, so it gets the circle.
    EXPECT_EQ(book.shape("icon_big_star").kind, SpriteShape::Kind::Star);
    EXPECT_EQ(book.shape("icon_fire").kind, SpriteShape::Kind::Circle);
    EXPECT_EQ(book.shape("panel").kind, SpriteShape::Kind::Rect);
    // A colour of three numbers gets alpha 1.
    EXPECT_EQ(book.shape("panel").color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(book.textSpriteName(1), "icon_coin");
    // The list has two entries, so 2 is one past its end. Any index outside the list, negative
    // ones too, gives an empty name instead of throwing.
    EXPECT_EQ(book.textSpriteName(2), "");
    EXPECT_EQ(book.textSpriteName(-1), "");
}

TEST(SpriteBook, ShippedBookLoads) {
    SpriteBook book = SpriteBook::load(std::string(ASCENTIA_CONTENT_DIR) + "/sprites/sprites.json");
    EXPECT_FALSE(book.textSpriteName(0).empty());
    EXPECT_NE(book.shape("icon_coin").kind, SpriteShape::Kind::Rect);
}

struct BadCase {
    const char* json;
    const char* field;
};
class BrokenBooks : public ::testing::TestWithParam<BadCase> {};
TEST_P(BrokenBooks, NameTheFileAndField) {
    try {
        SpriteBook::parse(GetParam().json, "content/sprites/sprites.json");
        // Reached only if parse returned without throwing. An exception that is not a
        // std::runtime_error passes the catch below, and gtest then reports the test as failed.
        FAIL() << "accepted " << GetParam().json;
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("content/sprites/sprites.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().field), std::string::npos) << what;
    }
}
// Fields are named by their dotted path, and list entries by a zero-based index in brackets. The
// last case is cut off and has no field to name, so its message must say the JSON is invalid.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenBooks,
    ::testing::Values(BadCase{R"({"sprites": {"a": {"shape": "octagon"}}})", "sprites.a.shape"},
                      BadCase{R"({"sprites": {"a": {"color": [1, 0]}}})", "sprites.a.color"},
                      BadCase{R"({"prefixes": {"p_": {"param": "wide"}}})", "prefixes.p_.param"},
                      BadCase{R"({"sprites": {"a": {"flipY": 1}}})", "sprites.a.flipY"},
                      BadCase{R"({"textSprites": ["a", 3]})", "textSprites[1]"},
                      BadCase{R"({"sprites": [1, 2]})", "sprites"},
                      BadCase{R"({"sprites": )", "not valid JSON"}));

}  // namespace
}  // namespace eng
#endif
