/*
 * Sends each log line to the function set as sink, or to stderr while none is set; both methods
 * share one function-local static.
 */
#include "game/state/Globals.h"

#include <cstdio>

namespace orvane {

namespace {
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void Globals::Log(const std::string& text) {
    if (Sink()) {
        Sink()(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void Globals::SetLogSink(std::function<void(const std::string&)> sink) {
    Sink() = std::move(sink);
}

}  // namespace orvane
