#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The one diagnostic log of the program: plain text lines with a level, handed to one sink.
// A program installs its sink at start-up; until then (tools, tests) lines go to standard
// error as StandardErrorSink writes them. LogCapture lets a test read them and fail on
// unexpected errors.
enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line);
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Returns the previous sink so scopes can nest.
    static Sink SetSink(Sink sink);

    // One line on standard error, marked with its level so a reader of the output can tell
    // them apart: "error: ", "warning: " or "debug: " before the text; info lines as they are.
    static void StandardErrorSink(LogLevel level, std::string_view line);
};

// Captures every line written while it lives and restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // The texts of every line, or of the error lines only.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace orvane
