// orvane-push-send: delivers one push message to the desktop game's push client.
//   orvane-push-send --data-dir DIR --from SENDER [key=value ...]
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/push/PushSpool.h"

namespace {

// Returns the exit code for wrong arguments, so callers can report and leave in one statement.
// --help ignores it and exits with 0.
int Usage(const char* error) {
    std::fprintf(stderr, "orvane-push-send: %s\n", error);
    std::fprintf(stderr,
                 "usage: orvane-push-send --data-dir DIR --from SENDER [key=value ...]\n"
                 "  DIR is the game's persistent data folder (e.g. ~/.local/share/orvane)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    orvane::push::PushMessage message;
    // Tracks that --from was given, so an empty sender is accepted, while an empty data folder is
    // refused below.
    bool haveFrom = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--data-dir" || arg == "--from") {
            if (i + 1 >= argc) {
                return Usage("missing value after an option");
            }
            (arg == "--data-dir" ? dataDir : message.From) = argv[++i];
            haveFrom = haveFrom || arg == "--from";
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            Usage("delivers one message");
            return 0;
        }
        // Splits at the first equals sign: "a=b=c" gives key "a" and value "b=c", and "a=" stores
        // an empty value. An argument starting with a dash is refused even if it contains one, so
        // a mistyped option can't become data.
        const size_t equals = arg.find('=');
        if (arg.starts_with("-") || equals == std::string_view::npos) {
            return Usage(("not an option or key=value: " + std::string(arg)).c_str());
        }
        const std::string key(arg.substr(0, equals));
        if (message.Data.contains(key)) {
            return Usage(("key given twice: " + key).c_str());
        }
        message.Data[key] = std::string(arg.substr(equals + 1));
    }
    if (dataDir.empty() || !haveFrom) {
        return Usage("--data-dir and --from are required");
    }
    // An empty string means the message was delivered; otherwise it is the reason for the failure.
    const std::string error = orvane::push::DeliverPushMessage(dataDir, message);
    if (!error.empty()) {
        std::fprintf(stderr, "orvane-push-send: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
