// Number and text forms for everything the player reads. Locale-independent by construction: nothing here
// goes through the C or C++ locale, so a device set to a comma-decimal language still shows "2.5".
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Shortest decimal that reads back as the same value: "2.5", "40", "-3", "0.1". Scientific ("1E+15",
// "1.5E-06") when the shortest decimal is >= 1e15 or below 1e-5 in magnitude. "NaN", "Infinity", "-Infinity".
// -0 gives "0".
std::string defaultText(float value);
std::string defaultText(double value);

// Fixed decimals ("F1": 0.0, 12.3), rounding the exact binary value half away from zero. A result that rounds
// to zero carries no minus sign.
std::string fixed(double value, int decimals);

// Whole number with "," every three digits ("n0": 1,234,567 and -1,235), rounded half away from zero.
std::string grouped0(double value);

// Ties go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double roundHalfEven(double value);

std::string toUpperAscii(std::string_view text);

}  // namespace eng
