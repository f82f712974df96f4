#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The diagnostic log: plain text lines with a level. Lines go to standard error unless a
// sink is installed; LogCapture lets a test read them and fail on unexpected errors.
enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Returns the previous sink so scopes can nest.
    static Sink SetSink(Sink sink);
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
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace orvane
