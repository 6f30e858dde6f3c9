#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "engine/platform/Json.h"
#include "engine/platform/Random.h"

namespace game {
namespace {

std::string numberText(float v) {
    std::string s;
    JsonWriter::appendNumber(s, v);
    return s;
}

std::string numberText(double v) {
    std::string s;
    JsonWriter::appendNumber(s, v);
    return s;
}

TEST(JsonWriter, FloatsComeOutAsTheEngineWritesThem) {
    struct Case {
        float v;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"},        {1.0f, "1.0"},
                          {2.5f, "2.5"},        {-3.0f, "-3.0"},
                          {0.0f, "0.0"},        {-0.0f, "-0.0"},
                          {1e-7f, "1e-07"},     {0.0001f, "0.0001"},
                          {3.4e38f, "3.4e+38"}, {16777216.0f, "16777216.0"},
                          {1e15f, "1e+15"},     {123456.78f, "123456.78"}};
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(c.v), c.text) << c.text;
        EXPECT_EQ(numberText(c.v), eng::jsonFloat(c.v).dump()) << c.text;
    }
    // Any finite float, by bit pattern: reads back as itself, and matches the engine's writer except where
    // that one's double printer is not shortest ("1.3420702999999999e-22" for 1.3420703e-22f).
    eng::Random random(7);
    int differing = 0, tried = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(random.next64()));
        if (!std::isfinite(v)) continue;
        ++tried;
        const std::string mine = numberText(v);
        float back = 0;
        std::from_chars(mine.data(), mine.data() + mine.size(), back);
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << mine;
        const std::string engine = eng::jsonFloat(v).dump();
        if (mine != engine) {
            ++differing;
            ASSERT_LT(mine.size(), engine.size()) << mine << " vs " << engine;
        }
    }
    EXPECT_LT(differing, tried / 100);
}

TEST(JsonWriter, DoublesAndNonFiniteNumbers) {
    EXPECT_EQ(numberText(12.5), "12.5");
    EXPECT_EQ(numberText(0.1), "0.1");
    EXPECT_EQ(numberText(1e300), "1e+300");
    EXPECT_EQ(numberText(41.3), eng::Json(41.3).dump());
    EXPECT_EQ(numberText(std::numeric_limits<double>::quiet_NaN()), "0.0");
    EXPECT_EQ(numberText(-std::numeric_limits<float>::infinity()), "0.0");
}

TEST(JsonWriter, StringsAreEscapedAndAlwaysValidText) {
    std::string out;
    JsonWriter w(out);
    w.beginArray();
    w.value("say \"hi\"\\\n\t\x01");
    w.value("caf\xC3\xA9");
    w.value("bad \xFF byte \xC0\xAF");
    w.endArray();
    EXPECT_EQ(out, R"(["say \"hi\"\\\n\t\u0001","café","bad � byte ��"])");
    // The engine's parser accepts it and reads the same strings back.
    const auto parsed = eng::parseJson(out);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)[0].get<std::string>(), "say \"hi\"\\\n\t\x01");
}

TEST(JsonReader, DecodesEscapesAndSkipsWhatItIsNotAskedFor) {
    JsonReader in(
        R"( {"a\u00e9" : "x\"\\\/\b\f\n\r\t\ud83d\ude00", "skip": [1, {"n": null}, true, -2.5e3], "n": -0} )");
    ASSERT_TRUE(in.enterObject());
    std::string_view key;
    ASSERT_TRUE(in.nextMember(key));
    EXPECT_EQ(key, "a\xC3\xA9");
    std::string s;
    ASSERT_TRUE(in.readString(s));
    EXPECT_EQ(s, "x\"\\/\b\f\n\r\t\xF0\x9F\x98\x80");
    ASSERT_TRUE(in.nextMember(key));
    EXPECT_EQ(key, "skip");
    ASSERT_TRUE(in.skipValue());
    ASSERT_TRUE(in.nextMember(key));
    JsonReader::Number n;
    ASSERT_TRUE(in.readNumber(n));
    EXPECT_TRUE(n.integer);
    EXPECT_EQ(n.asInt64, 0);
    EXPECT_FALSE(in.nextMember(key));
    EXPECT_TRUE(in.finish());
}

TEST(JsonReader, RefusesTextThatIsNotJson) {
    const char* bad[] = {
        "",
        "{",
        "{\"a\":}",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{,}",
        "[1,]",
        "[1 2]",
        "{\"a\":01}",
        "{\"a\":1.}",
        "{\"a\":-}",
        "{\"a\":.5}",
        "{\"a\":1e}",
        "{\"a\":tru}",
        "{\"a\":nul}",
        "\"\\x\"",
        "\"\\ud800\"",
        "\"\\udc00x\"",
        "\"tab\there\"",
        "{\"a\":1} x",
        "{\"a\":NaN}",
    };
    for (const char* text : bad) {
        JsonReader in(text);
        const bool read = in.skipValue() && in.finish();
        EXPECT_FALSE(read) << text;
    }
}

TEST(JsonReader, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    JsonReader in(deep);
    EXPECT_FALSE(in.skipValue());
    EXPECT_FALSE(in.ok());
}

TEST(JsonReader, NumbersBeyondDoubleRange) {
    struct Case {
        const char* text;
        double value;
        bool fitsInt64;
    };
    const Case cases[] = {
        {"1e400", std::numeric_limits<double>::infinity(), false},
        {"-1e400", -std::numeric_limits<double>::infinity(), false},
        {"1e-400", 0.0, false},
        {"99999999999999999999", 1e20, false},
        {"-9223372036854775808", -9223372036854775808.0, true},
    };
    for (const Case& c : cases) {
        JsonReader in(c.text);
        JsonReader::Number n;
        ASSERT_TRUE(in.readNumber(n)) << c.text;
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.fitsInt64, c.fitsInt64) << c.text;
        EXPECT_TRUE(in.finish());
    }
}

}  // namespace
}  // namespace game
