// Wall-clock time: a Clock interface (so tests can fake "now") and the local date-time text the saved record
// keeps. The text form is fixed ("2026-12-23 11:24:38", local time zone) and never depends on the C locale.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using TimePoint = std::chrono::system_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SystemClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

class FakeClock : public Clock {
public:
    explicit FakeClock(TimePoint start = TimePoint(std::chrono::seconds(1'800'000'000))) : now_(start) {}
    TimePoint now() const override { return now_; }
    void set(TimePoint t) { now_ = t; }
    void advance(std::chrono::system_clock::duration d) { now_ += d; }
    void advanceSeconds(double s) {
        now_ +=
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(s));
    }

private:
    TimePoint now_;
};

// "YYYY-MM-DD HH:MM:SS" in the local time zone; sub-second parts are dropped (rounded toward the past).
std::string formatLocalDateTime(TimePoint t);
// Inverse of formatLocalDateTime; nullopt unless the text has exactly that form with valid fields. In the
// hour repeated when clocks go back, the text reads back as the first occurrence.
std::optional<TimePoint> parseLocalDateTime(std::string_view text);
// Seconds from a to b (positive when b is later).
double secondsBetween(TimePoint a, TimePoint b);

}  // namespace eng
