/*
 * Checks how parseOptions turns an argument list into a result that carries both the parsed
 * options and an error text. One test requires an empty error before it reads the values back; the
 * other runs a table of bad command lines and looks in each error for the fragment that shows what
 * was refused.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

using app::parseOptions;

TEST(Options, ReadsEveryFlag) {
    auto r = parseOptions({"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/x", "--log-level",
                           "warning", "--script", "-"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_FALSE(r.options.seconds);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.logLevel, "warning");
    EXPECT_EQ(r.options.script, "-");
    EXPECT_FALSE(r.options.autoplay);
    EXPECT_FALSE(r.options.mute);
    EXPECT_TRUE(parseOptions({"--mute", "--window", "400x600"}).options.mute);

    // Needs a parse of its own, since --autoplay is refused beside --script or --frames, which the
    // first call uses.
    auto a = parseOptions({"--autoplay", "30", "--seed", "7"});
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.options.autoplay, 30);
    EXPECT_EQ(a.options.seed, 7u);
}

TEST(Options, RejectsBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-3"}, "-3"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "1.5x"}, "1.5x"},
        {{"--seed", "-1"}, "-1"},
        {{"--log-level", "loud"}, "loud"},
        {{"--data-dir"}, "--data-dir"},
        {{"--script"}, "--script"},
        {{"--window", "540"}, "540"},
        {{"--window", "0x960"}, "0x960"},
        {{"--screenshot"}, "--screenshot"},
        {{"--frames", "1", "--seconds", "1"}, "together"},
        {{"--autoplay"}, "--autoplay"},
        {{"--autoplay", "0"}, "'0'"},
        {{"--autoplay", "3x"}, "3x"},
        {{"--autoplay", "3", "--script", "-"}, "--script"},
        {{"--autoplay", "3", "--frames", "10"}, "--frames"},
    };
    for (const auto& c : cases) {
        auto r = parseOptions(c.args);
        // An empty error contains none of the fragments, so a bad command line that is accepted
        // fails here too.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "error was: '" << r.error << "'";
    }
}
