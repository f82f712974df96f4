#include "game/data/MyUtils.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "game/data/NumberFormat.h"

namespace orvane {

namespace {

// The magnitude suffix without building a string: letters and single numerals are static
// text, two numerals go into `buffer`. The tens digit is floor(t / 10); the single-precision
// form of that division agrees with integer division for every t below 2^24, far beyond the
// 102 powers of a thousand a double can reach, and unlike it can never index outside the
// table for larger t.
std::string_view Numeral(int thousands, std::array<char, 8>& buffer) {
    if (thousands < 0) {
        return {};
    }
    if (thousands < static_cast<int>(MyUtils::numberLetters.size())) {
        return MyUtils::numberLetters[static_cast<size_t>(thousands)];
    }
    const int t = thousands - 1;
    if (t < 10) {
        return MyUtils::numerals[static_cast<size_t>(t)];
    }
    const std::string_view units = MyUtils::numerals[static_cast<size_t>(t % 10)];
    if (t >= 100) {
        return units;
    }
    const std::string_view tens = MyUtils::numerals[static_cast<size_t>(t / 10)];
    size_t length = 0;
    for (const char c : tens) {
        buffer[length++] = c;
    }
    for (const char c : units) {
        buffer[length++] = c;
    }
    return {buffer.data(), length};
}

// floor(log10(number) / 3), not below 0. Zero, negative and NaN amounts give 0 as the
// platform's conversion does; so does infinity, whose conversion the platform leaves to the
// processor (and which would otherwise ask for two billion commas).
int ThousandsOf(double number) {
    if (!(number > 0) || std::isinf(number)) {
        return 0;
    }
    const double thousands = std::floor(std::log10(number) / 3);
    return thousands > 0 ? static_cast<int>(thousands) : 0;
}

void AppendTwoDigits(std::string& out, int64_t value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

// The platform's time span holds at most this many whole seconds.
constexpr int64_t kLongestSpanSeconds = 922337203685;

}  // namespace

std::string MyUtils::FormatCurrency(double number) {
    return FormatNumber(number, true);
}

std::string MyUtils::FormatLargeNumber(double number) {
    return FormatNumber(number, false);
}

std::string MyUtils::FormatNumber(double number, bool isCurrency) {
    const int thousands = ThousandsOf(number);
    std::array<char, 8> buffer{};
    std::string out;
    if (isCurrency) {
        out += '#';
    }
    AppendScaledOneDecimal(out, number, thousands, Numeral(thousands, buffer));
    return out;
}

std::string MyUtils::FormattingString(int thousands) {
    std::string pattern = "{0:0";
    if (thousands > 0) {
        pattern.append(static_cast<size_t>(thousands), ',');
    }
    pattern += ".#";
    pattern += GetNumeral(thousands);
    pattern += '}';
    return pattern;
}

std::string MyUtils::GetNumeral(int thousands) {
    std::array<char, 8> buffer{};
    return std::string(Numeral(thousands, buffer));
}

std::string MyUtils::SecondsToTime(float seconds) {
    const float rounded = std::ceil(seconds);
    int64_t total = 0;
    if (static_cast<double>(rounded) >= static_cast<double>(kLongestSpanSeconds)) {
        total = kLongestSpanSeconds;
    } else if (rounded > 0) {
        total = static_cast<int64_t>(rounded);
    }

    std::string out;
    if (total >= 3600) {
        out += std::to_string(total / 3600);
        out += 'h';
        const int64_t minutes = total / 60 % 60;
        if (minutes != 0) {
            AppendTwoDigits(out, minutes);
        }
    } else if (total >= 60) {
        out += std::to_string(total / 60);
        out += ':';
        AppendTwoDigits(out, total % 60);
    } else {
        out += std::to_string(total);
        out += 's';
    }
    return out;
}

std::string MyUtils::GetNumberChartString() {
    std::string chart;
    for (int thousands = 1; thousands < static_cast<int>(numberNames.size()); ++thousands) {
        if (thousands > 1) {
            chart += '\n';
        }
        chart += '1';
        chart += GetNumeral(thousands);
        chart += " - 1 ";
        chart += numberNames[static_cast<size_t>(thousands)];
    }
    return chart;
}

}  // namespace orvane
