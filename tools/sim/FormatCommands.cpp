#include "tools/sim/FormatCommands.h"

#include <charconv>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "game/data/MyUtils.h"

namespace orvane::sim {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// A number beyond the range of Number, read with a wider type: too large becomes an infinity
// and too small rounds to zero, which is what the formatters are meant to show for them.
template <typename Number>
bool ParseOutOfRange(std::string_view text, Number& value) {
    long double wide = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, wide);
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    constexpr auto kMax = static_cast<long double>(std::numeric_limits<Number>::max());
    if (wide > kMax || wide < -kMax) {
        value = wide > 0 ? std::numeric_limits<Number>::infinity()
                         : -std::numeric_limits<Number>::infinity();
    } else {
        value = static_cast<Number>(wide);
    }
    return true;
}

// The whole of `text` as a number: an optional sign, decimal or exponent notation, "inf" or
// "nan". Anything left over makes it not a number.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec == std::errc::result_out_of_range) {
        return result.ptr == end && ParseOutOfRange(text, value);
    }
    return result.ec == std::errc() && result.ptr == end;
}

template <typename Number>
int RunLines(std::istream& in, std::ostream& out, std::ostream& err,
             std::string (*format)(Number)) {
    long long lineNumber = 0;
    long long firstBlankLine = 0;  // a blank line only counts as an error if more follows
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::string_view text = Trim(line);
        if (text.empty()) {
            if (firstBlankLine == 0) {
                firstBlankLine = lineNumber;
            }
            continue;
        }
        if (firstBlankLine != 0) {
            err << "line " << firstBlankLine << ": not a number: empty line\n";
            return 1;
        }
        Number value{};
        if (!ParseNumber(text, value)) {
            // Quote at most a screenful so one huge line cannot flood the terminal.
            constexpr size_t kQuoted = 80;
            err << "line " << lineNumber << ": not a number: \"" << text.substr(0, kQuoted)
                << (text.size() > kQuoted ? "...\"\n" : "\"\n");
            return 1;
        }
        out << format(value) << '\n';
    }
    if (in.bad()) {
        err << "line " << lineNumber + 1 << ": could not read the input\n";
        return 1;
    }
    if (!out.flush()) {
        err << "could not write the output\n";
        return 1;
    }
    return 0;
}

std::string FormatCurrencyAmount(double value) {
    return MyUtils::FormatNumber(value, true);
}
std::string FormatPlainAmount(double value) {
    return MyUtils::FormatNumber(value, false);
}

}  // namespace

int RunFormatCommand(bool currency, std::istream& in, std::ostream& out, std::ostream& err) {
    return RunLines<double>(in, out, err, currency ? FormatCurrencyAmount : FormatPlainAmount);
}

int RunDurationCommand(std::istream& in, std::ostream& out, std::ostream& err) {
    return RunLines<float>(in, out, err, MyUtils::SecondsToTime);
}

}  // namespace orvane::sim
