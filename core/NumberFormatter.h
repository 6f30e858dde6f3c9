// Every money, price and duration text of the game. Amounts are cut to three significant digits with a
// magnitude suffix; the formatter truncates and never rounds up. Depends on engine/platform/TextFormat.
#pragma once

#include <cstdint>
#include <string>

#include "core/NumberFormat.h"

namespace game {

class NumberFormatter {
public:
    // Value: the number truncated to a 32-bit integer (clamped, NaN as 0) through FormatValue.
    // Time: FormatTime. Any other format: the number's default text form.
    static std::string Format(double number, NumberFormat numberFormat, bool completeString = false,
                              float customFontSize = 0);
    // "1.5K", "12.3M", "1.23T"; below 1000 (and for negatives) the plain digits. customFontSize != 0 wraps
    // the suffix in a size tag.
    static std::string FormatValue(std::int64_t value, bool completeString = false, float customFontSize = 0);
    // "1d 1h 1m 2s" (or the long words); number is in seconds and rounded up; 0 or less gives "".
    static std::string FormatTime(double number, bool completeString = false);
};

}  // namespace game
