#include "engine/platform/DateTime.h"

#include <ctime>

#include <fmt/format.h>

namespace eng {

namespace {

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` ASCII digits at `pos`.
bool digits(std::string_view s, size_t pos, size_t count, int& out) {
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

bool sameFields(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

}  // namespace

std::string formatLocalDateTime(TimePoint t) {
    const auto secs = std::chrono::floor<std::chrono::seconds>(t);
    const std::time_t tt = static_cast<std::time_t>(secs.time_since_epoch().count());
    // tzset every time: tests (and players who travel) change the zone while the process runs.
    tzset();
    std::tm tm{};
    if (!localtime_r(&tt, &tm)) return {};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::optional<TimePoint> parseLocalDateTime(std::string_view s) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!digits(s, 0, 4, year) || !digits(s, 5, 2, month) || !digits(s, 8, 2, day) ||
        !digits(s, 11, 2, hour) || !digits(s, 14, 2, minute) || !digits(s, 17, 2, second))
        return std::nullopt;
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;

    std::tm wanted{};
    wanted.tm_year = year - 1900;
    wanted.tm_mon = month - 1;
    wanted.tm_mday = day;
    wanted.tm_hour = hour;
    wanted.tm_min = minute;
    wanted.tm_sec = second;

    tzset();
    // Try both daylight-saving states so an ambiguous hour resolves the same way on every libc; keep the
    // earlier instant whose local fields match the text.
    std::optional<std::time_t> best;
    for (int dst : {0, 1}) {
        std::tm probe = wanted;
        probe.tm_isdst = dst;
        const std::time_t tt = std::mktime(&probe);
        std::tm back{};
        if (!localtime_r(&tt, &back) || !sameFields(back, wanted)) continue;
        if (!best || tt < *best) best = tt;
    }
    if (!best) {
        // A time inside a spring-forward gap never appears on a clock; take what the C library makes of it.
        std::tm probe = wanted;
        probe.tm_isdst = -1;
        const std::time_t tt = std::mktime(&probe);
        if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
        best = tt;
    }
    return TimePoint(std::chrono::seconds(*best));
}

double secondsBetween(TimePoint a, TimePoint b) {
    return std::chrono::duration<double>(b - a).count();
}

}  // namespace eng
