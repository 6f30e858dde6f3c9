#include "core/NumberFormatter.h"

#include <cmath>
#include <limits>

#include "engine/platform/TextFormat.h"

namespace game {
namespace {

const char* suffixFor(std::int64_t v, bool completeString) {
    if (v >= 1'000'000'000'000) return completeString ? "Trillion" : "T";
    if (v >= 1'000'000'000) return completeString ? "Billion" : "B";
    if (v >= 1'000'000) return completeString ? "Million" : "M";
    return completeString ? "Thousand" : "K";
}

// The digits shown before the suffix; s holds at least four digits and no sign.
std::string leadingPart(const std::string& s) {
    const size_t length = s.size();
    // Past 999T there is no bigger suffix: show the whole number of trillions.
    if (length > 15) return s.substr(0, length - 12);
    switch (length % 3) {
        case 1:  // one digit before the first group: "1", "1.5", "1.05"
            if (s[1] == '0' && s[2] == '0') return s.substr(0, 1);
            if (s[2] == '0') return s.substr(0, 1) + "." + s[1];
            return s.substr(0, 1) + "." + s.substr(1, 2);
        case 2:  // "12", "12.3"
            if (s[2] == '0') return s.substr(0, 2);
            return s.substr(0, 2) + "." + s[2];
        default:  // "123"
            return s.substr(0, 3);
    }
}

}  // namespace

std::string NumberFormatter::Format(double number, NumberFormat numberFormat, bool completeString,
                                    float customFontSize) {
    switch (numberFormat) {
        case NumberFormat::Value: {
            // Clamp first: converting an out-of-range double to an integer is undefined.
            constexpr double lo = std::numeric_limits<std::int32_t>::min();
            constexpr double hi = std::numeric_limits<std::int32_t>::max();
            const double clamped =
                std::isnan(number) ? 0.0 : std::fmin(std::fmax(std::trunc(number), lo), hi);
            return FormatValue(static_cast<std::int32_t>(clamped), completeString, customFontSize);
        }
        case NumberFormat::Time:
            return FormatTime(number, completeString);
    }
    return eng::defaultText(number);
}

std::string NumberFormatter::FormatValue(std::int64_t value, bool completeString, float customFontSize) {
    std::string digits = std::to_string(value);
    if (value < 1000) return digits;
    std::string suffix = suffixFor(value, completeString);
    if (customFontSize != 0) suffix = "<size=" + eng::defaultText(customFontSize) + ">" + suffix + "</size>";
    return leadingPart(digits) + suffix;
}

std::string NumberFormatter::FormatTime(double number, bool completeString) {
    // Far beyond any real duration, but keeps the integer conversion defined.
    constexpr double maxSeconds = 1e15;
    const double rounded =
        std::isnan(number) ? 0.0 : std::fmin(std::fmax(std::ceil(number), 0.0), maxSeconds);
    auto secs = static_cast<std::int64_t>(rounded);

    std::int64_t days = 0;
    // A full day alone stays in hours ("24h"); only more than a day shows days.
    if (secs > 86400) {
        days = secs / 86400;
        secs %= 86400;
    }
    const std::int64_t hours = secs / 3600;
    const std::int64_t minutes = secs % 3600 / 60;
    const std::int64_t seconds = secs % 60;

    std::string text;
    if (days != 0) text += std::to_string(days) + (completeString ? " days " : "d ");
    if (hours >= 1) text += std::to_string(hours) + (completeString ? " hours " : "h ");
    if (minutes >= 1) text += std::to_string(minutes) + (completeString ? " minutes " : "m ");
    if (seconds >= 1) text += std::to_string(seconds) + (completeString ? " seconds" : "s");
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace game
