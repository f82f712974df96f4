#include "game/data/NumberFormat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace orvane {

namespace {

constexpr int kMaxPrecision = 17;
constexpr int kSinglePrecision = 7;
constexpr int kDoublePrecision = 15;
constexpr int kCustomFormatPrecision = 15;

// The digits and decimal exponent of a positive finite double as std::to_chars writes them
// in scientific form with `fractionDigits` digits after the point (correctly rounded).
struct ScientificDigits {
    std::array<char, kMaxPrecision + 2> digits{};
    int count = 0;
    int exponent = 0;  // value = d1.d2d3... x 10^exponent
};

ScientificDigits Scientific(double magnitude, int fractionDigits) {
    char text[48];
    const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                      std::chars_format::scientific, fractionDigits);
    ScientificDigits out;
    const char* p = text;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            out.digits[static_cast<size_t>(out.count++)] = *p;
        }
    }
    // p now points at 'e', followed by a sign and at least two digits.
    ++p;
    const bool negativeExponent = *p == '-';
    int exponent = 0;
    for (++p; p < result.ptr; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    out.exponent = negativeExponent ? -exponent : exponent;
    return out;
}

uint64_t PowerOfFive(int n) {
    uint64_t power = 1;
    for (int i = 0; i < n; ++i) {
        power *= 5;
    }
    return power;
}

// Whether `magnitude` (positive, finite) is exactly mantissa x 10^exponent, for an odd
// mantissa below 10^18. Writing magnitude = m x 2^e with m odd, equality needs e == exponent
// and m == mantissa x 5^exponent (exponent >= 0) or mantissa == m x 5^-exponent (below 0),
// because both sides then have the same odd part and the same power of two.
bool IsExactly(double magnitude, uint64_t mantissa, int exponent) {
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto m = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int e = binaryExponent - 53;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    if (e != exponent) {
        return false;
    }
    if (exponent >= 0) {
        // m < 2^53, so a power of five above that cannot match.
        if (exponent > 22) {
            return false;
        }
        const uint64_t power = PowerOfFive(exponent);
        return mantissa <= (uint64_t{1} << 53) / power && mantissa * power == m;
    }
    if (-exponent > 27) {  // 5^28 exceeds any 18-digit mantissa
        return false;
    }
    const uint64_t power = PowerOfFive(-exponent);
    return mantissa % power == 0 && mantissa / power == m;
}

// Rounds digits[0..count) to `keep` digits, halves up (on the magnitude), drops trailing
// zeros. Returns true when the carry ran through every digit (the value gained a digit).
template <size_t N>
bool RoundHalfUp(std::array<char, N>& digits, int& count, int keep) {
    bool carriedOut = false;
    if (keep < 0) {
        count = 0;
        return false;
    }
    if (keep < count) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        count = keep;
        if (up) {
            int i = keep;
            while (i > 0 && digits[static_cast<size_t>(i - 1)] == '9') {
                --i;
            }
            if (i > 0) {
                ++digits[static_cast<size_t>(i - 1)];
                count = i;
            } else {
                digits[0] = '1';
                count = 1;
                carriedOut = true;
            }
        }
    }
    while (count > 0 && digits[static_cast<size_t>(count - 1)] == '0') {
        --count;
    }
    return carriedOut;
}

void AppendZeros(std::string& out, long long n) {
    if (n > 0) {
        out.append(static_cast<size_t>(n), '0');
    }
}

}  // namespace

DecimalDigits ToDecimalDigits(double value, int precision) {
    DecimalDigits result;
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0) || !std::isfinite(magnitude)) {
        return result;
    }
    if (precision < 1) {
        precision = 1;
    } else if (precision > kMaxPrecision - 1) {
        precision = kMaxPrecision - 1;
    }

    // One digit more than asked, correctly rounded. Unless that digit is a 5, rounding it half
    // up gives the correctly rounded answer; a 5 is either an exact tie (round away from zero)
    // or needs the correctly rounded shorter form.
    ScientificDigits longer = Scientific(magnitude, precision);
    const char last = longer.digits[static_cast<size_t>(precision)];
    bool useLonger = last != '5';
    if (!useLonger) {
        uint64_t mantissa = 0;
        for (int i = 0; i < longer.count; ++i) {
            mantissa =
                mantissa * 10 + static_cast<uint64_t>(longer.digits[static_cast<size_t>(i)] - '0');
        }
        useLonger = IsExactly(magnitude, mantissa, longer.exponent - precision);
    }
    if (useLonger) {
        int count = longer.count;
        const bool carried = RoundHalfUp(longer.digits, count, precision);
        for (int i = 0; i < count; ++i) {
            result.digits[static_cast<size_t>(i)] = longer.digits[static_cast<size_t>(i)];
        }
        result.count = count;
        result.scale = longer.exponent + 1 + (carried ? 1 : 0);
    } else {
        ScientificDigits shorter = Scientific(magnitude, precision - 1);
        int count = shorter.count;
        RoundHalfUp(shorter.digits, count, count);  // only drops trailing zeros
        for (int i = 0; i < count; ++i) {
            result.digits[static_cast<size_t>(i)] = shorter.digits[static_cast<size_t>(i)];
        }
        result.count = count;
        result.scale = shorter.exponent + 1;
    }
    result.negative = std::signbit(value) && result.count > 0;
    return result;
}

namespace {

// The platform's general format ("G") with `precision` significant digits.
std::string FormatGeneral(double value, int precision) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const DecimalDigits d = ToDecimalDigits(value, precision);
    if (d.count == 0) {
        return "0";
    }
    std::string out;
    if (d.negative) {
        out += '-';
    }
    const std::string_view digits(d.digits.data(), static_cast<size_t>(d.count));
    if (d.scale > precision || d.scale < -3) {
        out += digits[0];
        if (d.count > 1) {
            out += '.';
            out += digits.substr(1);
        }
        const int exponent = d.scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (d.scale <= 0) {
        out += "0.";
        AppendZeros(out, -d.scale);
        out += digits;
    } else if (d.count <= d.scale) {
        out += digits;
        AppendZeros(out, d.scale - d.count);
    } else {
        out += digits.substr(0, static_cast<size_t>(d.scale));
        out += '.';
        out += digits.substr(static_cast<size_t>(d.scale));
    }
    return out;
}

}  // namespace

std::string FormatSingleDefault(float value) {
    return FormatGeneral(static_cast<double>(value), kSinglePrecision);
}

std::string FormatDoubleDefault(double value) {
    return FormatGeneral(value, kDoublePrecision);
}

void AppendScaledOneDecimal(std::string& out, double value, int thousands,
                            std::string_view suffix) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    DecimalDigits d = ToDecimalDigits(value, kCustomFormatPrecision);
    // Each comma before the decimal point moves it three places; wide arithmetic so that no
    // thousands count can overflow.
    long long scale = static_cast<long long>(d.scale) -
                      3LL * static_cast<long long>(thousands > 0 ? thousands : 0);
    if (d.count > 0) {
        const long long keep = scale + 1;  // digits up to the one decimal
        if (keep < 0) {
            d.count = 0;
        } else if (keep < d.count) {
            if (RoundHalfUp(d.digits, d.count, static_cast<int>(keep))) {
                ++scale;
            }
        }
    }
    if (d.count == 0) {
        out += '0';
        out += suffix;
        return;
    }
    if (d.negative) {
        out += '-';
    }
    const std::string_view digits(d.digits.data(), static_cast<size_t>(d.count));
    if (scale <= 0) {
        // Only the decimal can remain: 0.x.
        out += '0';
    } else if (d.count <= scale) {
        out += digits;
        AppendZeros(out, scale - d.count);
    } else {
        out += digits.substr(0, static_cast<size_t>(scale));
    }
    if (d.count > scale) {
        out += '.';
        out += digits[static_cast<size_t>(scale < 0 ? 0 : scale)];
    }
    out += suffix;
}

}  // namespace orvane
