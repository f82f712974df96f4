#pragma once

#include <array>
#include <string>
#include <string_view>

// Number-to-text conversions that reproduce the original platform's (.NET Framework / Mono)
// formatter digit for digit: saved texts, screenshots and the balance sheets were made with
// it, so a different rounding rule would show different amounts.
namespace orvane {

// A finite double written as decimal digits: |value| = 0.d1 d2 ... dn x 10^scale.
// Trailing zeros are dropped; zero has no digits and is never negative.
struct DecimalDigits {
    std::array<char, 20> digits{};  // ASCII '0'..'9', `count` of them
    int count = 0;
    int scale = 0;
    bool negative = false;
};

// The value rounded to `precision` significant digits (1 to 17), halves away from zero,
// decided on the exact binary value. This is the platform's digit generation: 7 digits for
// a float, 15 for a double in custom formats.
DecimalDigits ToDecimalDigits(double value, int precision);

// The platform's default decimal form of a single-precision number (float.ToString()):
// the general format with 7 significant digits, trailing zeros dropped, the exponent form
// ("1E+07", "1.5E-05") only when the decimal exponent is 7 or more or below -4, "." as the
// decimal point, "NaN", "Infinity" and "-Infinity" for the special values and "0" for
// minus zero. (Newer .NET runtimes write the shortest round-trip form instead, where
// 1.3f * 3 reads "3.8999999"; the game's texts were made with the 7-digit form.)
std::string FormatSingleDefault(float value);
// The same for a double (double.ToString()): 15 significant digits, the exponent form when
// the decimal exponent is 15 or more or below -4; whole numbers without a decimal point.
std::string FormatDoubleDefault(double value);

// Appends `value` formatted with the custom pattern "0" + `thousands` commas + ".#" +
// `suffix` (the suffix taken as literal text), as the platform does: the value is reduced to
// 15 significant digits, divided by 1000^thousands by moving the decimal point, then rounded
// to one decimal with halves away from zero on those digits (so 1.45, stored just below,
// still shows 1.5); a zero decimal is dropped and at least one integer digit is shown. A
// value that rounds to zero shows as "0" without a sign, as .NET Framework and Mono do
// (newer .NET writes "-0"). NaN and the infinities replace the whole pattern with "NaN",
// "Infinity" or "-Infinity". A negative `thousands` counts as 0.
void AppendScaledOneDecimal(std::string& out, double value, int thousands, std::string_view suffix);

}  // namespace orvane
