/*
 * Checks the conversion between time points and local date-time text in both directions, then the
 * difference in seconds and the clock moved by hand. The zone-dependent tests share a fixture that
 * changes TZ for the whole process, so a test picks its zone before it formats or parses. Expected
 * values are largely counted from one fixed instant, which keeps the tests independent of the day
 * they run.
 */
#include "engine/platform/DateTime.h"

#include <stdlib.h>
#include <time.h>

#include <string>

#include <gtest/gtest.h>

namespace eng {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Runs each test in a given time zone and restores the process's zone afterwards.
class InZone : public testing::Test {
protected:
    void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        // The C library works from zone data it has already loaded; this makes it read the changed
        // TZ.
        tzset();
    }
    void SetUp() override {
        const char* old = getenv("TZ");
        // An unset TZ means the system's own zone while an empty one means UTC, so whether it was
        // set is kept apart from its text.
        hadTz_ = old != nullptr;
        // Copies the text, because the pointer from getenv may not survive the setenv in useZone.
        if (old) oldTz_ = old;
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", oldTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

const TimePoint kInstant = TimePoint(seconds(1'800'000'000));  // 2027-01-15 08:00:00 UTC

TEST_F(InZone, FormatsInTheLocalZone) {
    useZone("UTC");
    EXPECT_EQ(formatLocalDateTime(kInstant), "2027-01-15 08:00:00");
    // The fraction is cut off and not rounded: 999 ms later still prints second 00.
    EXPECT_EQ(formatLocalDateTime(kInstant + 999ms), "2027-01-15 08:00:00");
    useZone("Europe/Berlin");
    EXPECT_EQ(formatLocalDateTime(kInstant), "2027-01-15 09:00:00");
    // 180 days after 15 January is 14 July, when Berlin is two hours ahead of UTC: 08:00 becomes
    // 10:00.
    EXPECT_EQ(formatLocalDateTime(kInstant + days(180)), "2027-07-14 10:00:00");  // summer time
    useZone("Asia/Kolkata");
    // Kolkata is 5 h 30 min ahead, so 07:59:59 UTC becomes 13:29:59; an offset of whole hours
    // would not give this.
    EXPECT_EQ(formatLocalDateTime(kInstant - 1s), "2027-01-15 13:29:59");
}

TEST_F(InZone, RoundTripsToTheSecondAcrossTwoYearsWithDaylightSaving) {
    // Lord Howe moves its clocks by half an hour, so a repeated time there lies 30 minutes from
    // its twin. That is why the check below allows up to an hour and does not demand exactly one.
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        useZone(zone);
        // Steps of 7 h 13 min 17.4 s hit every hour of the day and both sides of each clock change.
        for (TimePoint t = kInstant; t < kInstant + days(730); t += 7h + 13min + 17400ms) {
            const std::string text = formatLocalDateTime(t);
            const std::optional<TimePoint> back = parseLocalDateTime(text);
            ASSERT_TRUE(back) << zone << " " << text;
            // The text holds no fraction, so the instant is floored to whole seconds first; the
            // 0.4 s in the step would otherwise make nearly every comparison fail.
            const TimePoint want = floor<seconds>(t);
            if (*back == want) continue;
            // Only the hour repeated when clocks go back may read back differently: as its first occurrence.
            EXPECT_EQ(formatLocalDateTime(*back), text) << zone;
            EXPECT_LT(*back, want) << zone << " " << text;
            EXPECT_LE(want - *back, 1h) << zone << " " << text;
        }
    }
}

TEST_F(InZone, RepeatedHourReadsBackAsItsFirstOccurrence) {
    useZone("Europe/Berlin");
    // 2026-10-25 clocks go from 03:00 summer time back to 02:00; 02:30 happens twice.
    const TimePoint first = TimePoint(seconds(1'792'888'200));  // 00:30 UTC = 02:30 CEST
    const TimePoint second = first + 1h;                        // 01:30 UTC = 02:30 CET
    ASSERT_EQ(formatLocalDateTime(first), "2026-10-25 02:30:00");
    ASSERT_EQ(formatLocalDateTime(second), "2026-10-25 02:30:00");
    // The text alone cannot tell the two instants apart, so the parser has to settle on one; the
    // round-trip test above relies on the same choice.
    EXPECT_EQ(parseLocalDateTime("2026-10-25 02:30:00"), first);
}

TEST(ParseLocalDateTime, RejectsMalformedText) {
    // Several entries have the right length or nearly so: "+026" is a number to a lenient integer
    // reader, and 1899-12-31 is a real date whose refusal pins a lower limit on the year.
    for (const char* text : {"",
                             "2026-12-23",
                             "2026-12-23 11:24",
                             "2026-12-23 11:24:38 ",
                             " 2026-12-23 11:24:38",
                             "2026/12/23 11:24:38",
                             "2026-12-23T11:24:38",
                             "2026-1-23 11:24:38",
                             "2026-12-23 11:24:3a",
                             "+026-12-23 11:24:38",
                             "2026-00-10 00:00:00",
                             "2026-13-01 00:00:00",
                             "2026-12-00 00:00:00",
                             "2026-12-32 00:00:00",
                             "2026-02-29 00:00:00",
                             "2100-02-29 00:00:00",
                             "2026-04-31 00:00:00",
                             "2026-12-23 24:00:00",
                             "2026-12-23 11:60:00",
                             "2026-12-23 11:24:60",
                             "1899-12-31 23:59:59",
                             "12/23/2026 11:24:38 AM",
                             "2026-12-23 11:24:38\n"}) {
        EXPECT_FALSE(parseLocalDateTime(text)) << '"' << text << '"';
    }
    // 2024 and 2000 are leap years, the latter because 400 divides it. With 2026 and 2100 refused
    // above, this pins the full leap-year rule.
    EXPECT_TRUE(parseLocalDateTime("2024-02-29 00:00:00"));
    EXPECT_TRUE(parseLocalDateTime("2000-02-29 23:59:59"));
}

TEST(SecondsBetween, IsSignedAndFractional) {
    EXPECT_DOUBLE_EQ(secondsBetween(kInstant, kInstant + 1500ms), 1.5);
    EXPECT_DOUBLE_EQ(secondsBetween(kInstant + 10min, kInstant), -600.0);
}

TEST(FakeClock, IsSetAndAdvancedByHand) {
    FakeClock clock(kInstant);
    // Changes go through the FakeClock and readings through this reference, which shows that code
    // holding just a const Clock& sees them.
    const Clock& asClock = clock;
    EXPECT_EQ(asClock.now(), kInstant);
    clock.advance(10min);
    clock.advanceSeconds(0.25);
    // 10 minutes are 600 s, plus 0.25 s.
    EXPECT_DOUBLE_EQ(secondsBetween(kInstant, asClock.now()), 600.25);
    // Setting may also move the time backwards.
    clock.set(kInstant - 1h);
    EXPECT_EQ(asClock.now(), kInstant - 1h);
}

}  // namespace
}  // namespace eng
