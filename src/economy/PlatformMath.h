#pragma once

#include <cmath>
#include <cstdint>

// Arithmetic as the game's original platform does it. Saved games and the backend
// hold numbers computed this way, so the exact precision and rounding matter.
namespace orvane::platform_math {

// A single-precision power: both operands widened to double, the power taken in
// double, the result narrowed to float (the engine's float power function).
inline float PowF(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// A double-precision power of a single-precision base (the base widened first).
inline double PowD(float base, double exponent) {
    return std::pow(static_cast<double>(base), exponent);
}

// Rounding to the nearest integer, ties to the even integer (banker's rounding,
// the platform's default rounding of a double).
inline double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

// The floating remainder of x / y for x >= 0 and y > 0, in single precision, exact as fmod
// is. fmod itself slows down with the ratio of its operands (a long absence divided by a
// short cycle); this takes the quotient from a division and corrects it, in double, where
// quotient x divisor is exact.
// `quotientHint` is floor(x / y) taken in single precision, off by at most one.
inline float ModF(float x, float y, float quotientHint) {
    if (!(x >= 0) || !(y > 0) || !(x < 16777216.0f * y)) {
        return std::fmod(x, y);
    }
    const double divisor = y;
    const double quotient = quotientHint;
    double rest = static_cast<double>(x) - quotient * divisor;
    if (rest < 0) {
        rest += divisor;
    } else if (rest >= divisor) {
        rest -= divisor;
    }
    if (!(rest >= 0 && rest < divisor)) {
        return std::fmod(x, y);
    }
    return static_cast<float>(rest);
}

// floor(x) of a single-precision value, exact; without SSE4.1 the library call is slow,
// and for 0 <= x < 2^24 truncation is the floor.
inline float FloorF(float x) {
    if (x >= 0 && x < 16777216.0f) {
        return static_cast<float>(static_cast<int32_t>(x));
    }
    return std::floor(x);
}

// Ceiling of a double (the platform's ceiling of a double).
inline double Ceiling(double value) {
    return std::ceil(value);
}

}  // namespace orvane::platform_math
