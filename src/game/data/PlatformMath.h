#pragma once

#include <cmath>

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

// Ceiling of a double (the platform's ceiling of a double).
inline double Ceiling(double value) {
    return std::ceil(value);
}

}  // namespace orvane::platform_math
