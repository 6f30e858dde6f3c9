#include "core/NumberFormatter.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace game {
namespace {

struct ValueCase {
    std::int64_t value;
    const char* shortText;
};

class FormatValueTable : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FormatValueTable, TruncatesToThreeDigitsWithSuffix) {
    EXPECT_EQ(NumberFormatter::FormatValue(GetParam().value), GetParam().shortText) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatValueTable,
    ::testing::Values(ValueCase{0, "0"}, ValueCase{999, "999"}, ValueCase{-5, "-5"},
                      ValueCase{-123456, "-123456"}, ValueCase{1000, "1K"}, ValueCase{1005, "1K"},
                      ValueCase{1050, "1.05K"}, ValueCase{1250, "1.25K"}, ValueCase{1500, "1.5K"},
                      ValueCase{1999, "1.99K"}, ValueCase{12000, "12K"}, ValueCase{12345, "12.3K"},
                      ValueCase{12500, "12.5K"}, ValueCase{10500, "10.5K"}, ValueCase{123456, "123K"},
                      ValueCase{999999, "999K"}, ValueCase{1000000, "1M"}, ValueCase{2500000, "2.5M"},
                      ValueCase{99999999, "99.9M"}, ValueCase{2147483647, "2.14B"},
                      ValueCase{1234567890123, "1.23T"}, ValueCase{12345678901234, "12.3T"},
                      ValueCase{999999999999999, "999T"},
                      // No suffix beyond trillions: the whole number of trillions is kept.
                      ValueCase{1234567890123456, "1234T"},
                      ValueCase{std::numeric_limits<std::int64_t>::max(), "9223372T"}));

TEST(NumberFormatter, LongWordsAndSizeTag) {
    EXPECT_EQ(NumberFormatter::FormatValue(1500, true), "1.5Thousand");
    EXPECT_EQ(NumberFormatter::FormatValue(2500000, true), "2.5Million");
    EXPECT_EQ(NumberFormatter::FormatValue(2147483647, true), "2.14Billion");
    EXPECT_EQ(NumberFormatter::FormatValue(1234567890123, true), "1.23Trillion");
    EXPECT_EQ(NumberFormatter::FormatValue(1500, false, 40), "1.5<size=40>K</size>");
    EXPECT_EQ(NumberFormatter::FormatValue(1500, true, 32.5f), "1.5<size=32.5>Thousand</size>");
    // Below a thousand there is no suffix to tag.
    EXPECT_EQ(NumberFormatter::FormatValue(999, false, 40), "999");
}

TEST(NumberFormatter, FormatValueClampsAndTruncatesDoubles) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {1999.99, "1.99K"},
        {-999.9, "-999"},
        {3e9, "2.14B"},
        {1e300, "2.14B"},
        {std::numeric_limits<double>::infinity(), "2.14B"},
        {-1e300, "-2147483648"},
        {std::nan(""), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormatter::Format(c.number, NumberFormat::Value), c.text) << c.number;
}

TEST(NumberFormatter, FormatDispatchesOnTheFormat) {
    EXPECT_EQ(NumberFormatter::Format(61, NumberFormat::Time), "1m 1s");
    EXPECT_EQ(NumberFormatter::Format(61, NumberFormat::Time, true), "1 minutes 1 seconds");
    EXPECT_EQ(NumberFormatter::Format(1500, NumberFormat::Value, true, 40), "1.5<size=40>Thousand</size>");
    // A value outside the enumeration falls back to the number's default text.
    EXPECT_EQ(NumberFormatter::Format(2.5, static_cast<NumberFormat>(7)), "2.5");
}

struct TimeCase {
    double seconds;
    const char* shortText;
    const char* longText;
};

class FormatTimeTable : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTable, ShortAndLongForms) {
    EXPECT_EQ(NumberFormatter::FormatTime(GetParam().seconds), GetParam().shortText) << GetParam().seconds;
    EXPECT_EQ(NumberFormatter::FormatTime(GetParam().seconds, true), GetParam().longText)
        << GetParam().seconds;
}

INSTANTIATE_TEST_SUITE_P(
    Durations, FormatTimeTable,
    ::testing::Values(TimeCase{0, "", ""}, TimeCase{-5, "", ""}, TimeCase{std::nan(""), "", ""},
                      TimeCase{0.2, "1s", "1 seconds"}, TimeCase{59.01, "1m", "1 minutes"},
                      TimeCase{61, "1m 1s", "1 minutes 1 seconds"}, TimeCase{3600, "1h", "1 hours"},
                      TimeCase{3661, "1h 1m 1s", "1 hours 1 minutes 1 seconds"},
                      TimeCase{7205, "2h 5s", "2 hours 5 seconds"}, TimeCase{86400, "24h", "24 hours"},
                      TimeCase{86401, "1d 1s", "1 days 1 seconds"},
                      TimeCase{90061.5, "1d 1h 1m 2s", "1 days 1 hours 1 minutes 2 seconds"},
                      TimeCase{172800, "2d", "2 days"}));

TEST(NumberFormatter, HugeDurationsAreClampedNotUndefined) {
    const std::string longest = NumberFormatter::FormatTime(1e15);
    EXPECT_EQ(longest, "11574074074d 1h 46m 40s");
    EXPECT_EQ(NumberFormatter::FormatTime(1e300), longest);
    EXPECT_EQ(NumberFormatter::FormatTime(std::numeric_limits<double>::infinity()), longest);
}

}  // namespace
}  // namespace game
