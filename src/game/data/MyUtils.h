#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvane {

// The game's one notation for amounts ("#1.3K", "12.3", "1" + an Arabic-Indic digit for the
// large powers) and for durations ("46s", "1:05", "26h03"), plus the chart that explains the
// magnitude suffixes to the player.
class MyUtils {
public:
    // Suffixes for units, thousands, millions, billions and trillions.
    static constexpr std::array<std::string_view, 5> numberLetters{"", "K", "M", "B", "T"};
    // The Arabic-Indic digits zero to nine (U+0660 to U+0669) in UTF-8.
    static constexpr std::array<std::string_view, 10> numerals{
        "\u0660", "\u0661", "\u0662", "\u0663", "\u0664",
        "\u0665", "\u0666", "\u0667", "\u0668", "\u0669"};
    // Short-scale names by power of a thousand.
    static constexpr std::array<std::string_view, 27> numberNames{
        "",
        "Thousand",
        "Million",
        "Billion",
        "Trillion",
        "Quadrillion",
        "Quintillion",
        "Sextillion",
        "Septillion",
        "Octillion",
        "Nonillion",
        "Decillion",
        "Undecillion",
        "Duodecillion",
        "Tredecillion",
        "Quattuordecillion",
        "Quinquadecillion",
        "Sedecillion",
        "Septendecillion",
        "Octodecillion",
        "Novendecillion",
        "Vigintillion",
        "Unvigintillion",
        "Duovigintillion",
        "Tresvigintillion",
        "Quattuorvigintillion",
        "Quinquavigintillion",
    };

    // "#" + FormatNumber: every main-currency amount on screen.
    static std::string FormatCurrency(double number);
    // FormatNumber without the currency mark: progress, prestige figures, gem counts.
    static std::string FormatLargeNumber(double number);
    // At most one decimal and the suffix of the number's power of a thousand, chosen from
    // the unrounded value (999 999 shows as "1000K"). Zero, negative and NaN amounts are
    // not scaled; NaN shows as "NaN" and the infinities as "Infinity" / "-Infinity", the
    // platform's own spellings, so an overflowed amount is visible rather than fatal.
    static std::string FormatNumber(double number, bool isCurrency);

    // The custom-format pattern for a power of a thousand, e.g. "{0:0,,.#M}". A negative
    // count gives the pattern of 0.
    static std::string FormattingString(int thousands);
    // The magnitude suffix: a letter up to trillions, then the index of the short-scale name
    // in Arabic-Indic digits (two digits from 10 to 99, the units digit from 100 on).
    // Negative counts have no suffix.
    static std::string GetNumeral(int thousands);

    // A duration in whole seconds, rounded up: "46s", "1:05", "1h", "26h03". Negative and
    // NaN durations show as "0s"; longer spans than the platform's time span can hold
    // (about 29 000 years) show as that longest span.
    static std::string SecondsToTime(float seconds);

    // One line per suffix from "1K - 1 Thousand" to the 26th, joined by line feeds.
    static std::string GetNumberChartString();
};

}  // namespace orvane
