/*
 * Turns the command line into the GameOptions that Game later runs on, and holds the help text.
 * Parsing is one pass from left to right, where a flag that takes a value also consumes the
 * argument after it. The first bad argument ends the pass with an empty result and a message in
 * error. Rules between options are checked after the pass, so the order in which flags are given
 * does not matter to them.
 */
#include "GameOptions.h"

#include <algorithm>
#include <charconv>

#include "platform/backend/BackendSettings.h"

namespace orvane {

namespace {

// Accepts text only when all of it is one decimal number within low to high, both ends included.
// On failure out is left as it was.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "540px" gives 540 with end at
    // the "p" and is refused here. Empty text, a leading space or plus sign, and a number too
    // large for int are refused as well.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// Written by hand: a flag, range or default changed in the parser has to be changed here too.
std::string GameUsage() {
    return "usage: orvane [options]\n"
           "\n"
           "  --headless           no window: draw into an off-screen surface, silent sound\n"
           "  --script FILE        run a test script (frames, taps, expected texts) and exit:\n"
           "                       0 when every step passed, 1 otherwise; each scripted frame\n"
           "                       first takes the answers to backend calls already made\n"
           "  --screenshot PNG     save the last frame as PNG: after the script; headless\n"
           "                       without one, once the project screen is up; in a window,\n"
           "                       when it closes\n"
           "  --backend URL        use the backend at URL (https, or http on this machine)\n"
           "  --title ID           the backend title id (alone: the PlayFab title's own URL)\n"
           "  --offline            no backend at all: every request fails as unreachable and\n"
           "                       the game plays on the local save\n"
           "  --data-dir DIR       the folder for the save file, preferences and the device\n"
           "                       id (default: $XDG_DATA_HOME/orvane or ~/.local/share/orvane)\n"
           "  --width W --height H the window size in pixels (default 540 x 960)\n"
           "  --assets DIR         the assets folder (default: found beside the program or in\n"
           "                       the source tree)\n"
           "  --skip-splash        start on the project screen instead of the splash pictures\n"
           "  --measure N          run N frames headless on a game in progress, then print the\n"
           "                       start-up time, the frame costs and the peak memory\n"
           "  --films URL[,URL...] the charity films' addresses (https, or http on this\n"
           "                       machine; default: the films of the game's own backend)\n"
           "  --developer          offer the developer switches in the settings (money, time\n"
           "                       skips, unlimited money); always on in developer builds\n"
           "  --measure-idle S     in a window (xvfb-run -a for none), wait for the project\n"
           "                       screen to settle, then print the CPU it takes over S\n"
           "                       seconds with nothing happening, in % of one core\n"
           "  --help               this text\n"
           "\n"
           "Without --backend, --title or --offline the game starts its own backend on\n"
           "127.0.0.1 with its data in the data folder. The backend can also be set with\n"
           "ORVANE_BACKEND_URL / ORVANE_TITLE_ID or a backend.json in the data folder.\n";
}

// Returns nullopt with error set on failure. Unless --films is among them, a repeated value flag
// overwrites the earlier value in place.
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& arguments,
                                            std::string& error) {
    GameOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Takes the next argument whatever it looks like, so "--script --headless" reads
        // "--headless" as the path. Moving i on keeps the loop from parsing the value as a flag;
        // the flag reference still names the original argument.
        const auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        // Parsing goes on after this, so a bad argument further along still yields an error
        // instead of the help.
        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--offline") {
            options.offline = true;
        } else if (flag == "--skip-splash") {
            options.skipSplash = true;
        } else if (flag == "--developer") {
            options.developer = true;
        } else if (flag == "--script" || flag == "--screenshot" || flag == "--data-dir" ||
                   flag == "--assets") {
            if (!value(text)) {
                return std::nullopt;
            }
            // Game reads an empty path as an option that was not given, so an empty one would be
            // silently ignored.
            if (text.empty()) {
                error = flag + " needs a path";
                return std::nullopt;
            }
            (flag == "--script"       ? options.script
             : flag == "--screenshot" ? options.screenshot
             : flag == "--data-dir"   ? options.dataDir
                                      : options.assets) = text;
        } else if (flag == "--backend") {
            if (!value(options.backendUrl)) {
                return std::nullopt;
            }
        } else if (flag == "--films") {
            if (!value(text)) {
                return std::nullopt;
            }
            // A second --films replaces the first list instead of adding to it.
            options.films.clear();
            // With "a,b" (size 3) the first comma is at 1, so start becomes 2; the next search
            // finds none and takes 3, and start 4 ends the loop. The <= lets an empty piece after
            // a trailing comma reach the check too.
            for (size_t start = 0; start <= text.size();) {
                const size_t comma = std::min(text.find(',', start), text.size());
                const std::string url = text.substr(start, comma - start);
                std::string why;
                const auto checked = backend::CheckWebUrl(url, why);
                if (!checked) {
                    error = "--films: \"" + url + "\" " + why;
                    return std::nullopt;
                }
                // The address as CheckWebUrl returned it is kept, not the raw piece.
                options.films.push_back(*checked);
                start = comma + 1;
            }
        } else if (flag == "--title") {
            if (!value(options.titleId)) {
                return std::nullopt;
            }
        } else if (flag == "--width" || flag == "--height") {
            if (!value(text)) {
                return std::nullopt;
            }
            // The flag picks which field is written; the other dimension keeps its value.
            if (!ParseInt(text, 120, 8192, flag == "--width" ? options.width : options.height)) {
                error = flag + " must be a whole number of pixels from 120 to 8192";
                return std::nullopt;
            }
        } else if (flag == "--measure-idle") {
            if (!value(text)) {
                return std::nullopt;
            }
            if (!ParseInt(text, 1, 3600, options.measureIdleSeconds)) {
                error = "--measure-idle must be a number of seconds from 1 to 3600";
                return std::nullopt;
            }
        } else if (flag == "--measure") {
            if (!value(text)) {
                return std::nullopt;
            }
            if (!ParseInt(text, 1, 1'000'000, options.measureFrames)) {
                error = "--measure must be a number of frames from 1 to 1000000";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    // Game::StartBackend tests offline first and would never look at the address or title.
    if (options.offline && (!options.backendUrl.empty() || !options.titleId.empty())) {
        error = "--offline cannot be combined with --backend or --title";
        return std::nullopt;
    }
    // Game::Run picks the frame measurement first, and the idle one happens only in RunWindow.
    if (options.measureFrames > 0 && options.measureIdleSeconds > 0) {
        error = "--measure and --measure-idle measure different things: choose one";
        return std::nullopt;
    }
    // A script likewise takes the run away from RunWindow.
    if (options.measureIdleSeconds > 0 && !options.script.empty()) {
        error = "--measure-idle runs no script";
        return std::nullopt;
    }
    // Set after the loop, so --measure implies --headless wherever it stands.
    if (options.measureFrames > 0) {
        options.headless = true;
    }
    return options;
}

}  // namespace orvane
