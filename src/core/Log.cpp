/*
 * Sends each log line to the one installed sink, or to standard error while none is set. The level
 * methods all go through Write, which looks the sink up per line, so a change takes effect with
 * the next one. LogCapture swaps itself in as the sink and puts the former one back when
 * destroyed.
 */
#include "core/Log.h"

#include <cstdio>
#include <utility>

namespace orvane {

namespace {
Log::Sink& CurrentSink() {
    // A static inside the function is built on first use, so even logging during another file's
    // static initialization finds a valid, empty sink.
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::Debug(std::string_view line) {
    Write(LogLevel::Debug, line);
}
void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    if (CurrentSink()) {
        CurrentSink()(level, line);
    } else {
        StandardErrorSink(level, line);
    }
}

void Log::StandardErrorSink(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                         : level == LogLevel::Debug   ? "debug: "
                                                      : "";
    // One call per line, so lines from the backend's threads never run into each other.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address while installed. The text is
    // copied because the view need not outlive the call.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order of creation, or a sink that points to a destroyed
    // capture would be put back.
    Log::SetSink(std::move(previous_));
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_) {
        out.push_back(line.text);
    }
    return out;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.level == LogLevel::Error) {
            out.push_back(line.text);
        }
    }
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines_) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace orvane
