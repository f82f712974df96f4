#pragma once

#include <cstdint>

namespace orvane {

// The country of a project. The world map keys its markers by this value.
enum class CountryName : int32_t {
    Mali = 0,
    Pakistan = 1,
    Somalia = 2,
    Malawi = 3,
    Bangladesh = 4,
    Yemen = 5,
    Philippines = 6,
    Niger = 7,
    Syria = 8,
    Albania = 9,
    Gaza = 10,
    Lebanon = 11,
    Myanmar = 12,
    Indonesia = 13,
};

inline constexpr int kCountryCount = 14;

// The display name: the identifier exactly as written above.
const char* CountryNameName(CountryName country);
bool ParseCountryName(const char* name, CountryName& out);

}  // namespace orvane
