/*
 * Plays a line-based script against a running World. Load splits the text into lines, Run hands
 * them one by one to Step, and Step queues input, advances frames or checks the scene. Queued
 * input takes effect only as frames run, so the pointer, key and wheel steps follow it with
 * Frames, which advances the world through the frame hook or World::Tick. A failing step goes
 * through Fail, which logs and records the reason; Run stops there and will not start again while
 * failures_ holds an entry.
 */
#include "engine/script/ScriptRunner.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <sstream>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

namespace {

// "+3h", "+90s", "+1h30m", "+1.5d": a plus sign, then one or more number-and-unit pairs.
bool ParseForwardDuration(const std::string& text, double& seconds) {
    if (text.size() < 3 || text[0] != '+') {
        return false;
    }
    // For "+1h30m" the first pass reads 1 and 'h' for 3600, the second 30 and 'm' for 1800, giving
    // 5400. The sum builds up in the caller's variable, so a false return can leave a partial one
    // there.
    seconds = 0;
    size_t at = 1;
    while (at < text.size()) {
        size_t used = 0;
        double amount = 0;
        try {
            amount = std::stod(text.substr(at), &used);
        } catch (const std::exception&) {
            return false;
        }
        // Step past the number before testing, so that one with no unit behind it, as in "+90", is
        // refused and text[at] below stays inside the string. The negated comparison turns away
        // NaN as well as the minus in "+1h-5m".
        at += used;
        if (used == 0 || at >= text.size() || !(amount >= 0) || !std::isfinite(amount)) {
            return false;
        }
        switch (text[at++]) {
            case 's':
                seconds += amount;
                break;
            case 'm':
                seconds += amount * 60;
                break;
            case 'h':
                seconds += amount * 3600;
                break;
            case 'd':
                seconds += amount * 86400;
                break;
            default:
                return false;
        }
    }
    return seconds > 0;
}

}  // namespace

// The runner keeps a reference, so world must outlive it. frameTime has to be above zero, because
// the timed steps divide by it to turn seconds into frames.
ScriptRunner::ScriptRunner(World& world, Hooks hooks, float frameTime)
    : world_(world), hooks_(std::move(hooks)), frameTime_(frameTime) {}

bool ScriptRunner::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Cannot read script " + file.string());
        // Recorded as well as logged, so that Run fails too; with no lines loaded it would
        // otherwise pass as an empty script.
        failures_.push_back("cannot read " + file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Load(text.str());
    return true;
}

// Replaces the lines of an earlier load but keeps failures_ and quit_, so a runner that has failed
// or quit runs no step of a new script.
void ScriptRunner::Load(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines_.push_back(line);
    }
}

bool ScriptRunner::Run() {
    if (!failures_.empty()) {
        return false;
    }
    for (size_t i = 0; i < lines_.size() && !quit_; ++i) {
        if (!Step(lines_[i], static_cast<int>(i) + 1)) {
            return false;
        }
    }
    return true;
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The hook takes the place of the tick, so it has to tick the world itself or no time
        // passes.
        if (hooks_.frame) {
            hooks_.frame(frameTime_);
        } else {
            world_.Tick(frameTime_);
        }
    }
}

bool ScriptRunner::Fail(int line, const std::string& why) {
    const std::string text = "script line " + std::to_string(line) + ": " + why;
    Log::Error(text);
    failures_.push_back(text);
    return false;
}

bool ScriptRunner::ObjectCentre(const std::string& path, Vector2& out, int line) {
    SceneObject* o = world_.Find(path);
    if (o == nullptr) {
        return Fail(line, "no object " + path);
    }
    if (!o->activeInHierarchy()) {
        return Fail(line, path + " is hidden");
    }
    out = o->layout().ToWorld(o->layout().rect().center());
    return true;
}

bool ScriptRunner::Step(const std::string& raw, int number) {
    std::string line = raw;
    // A '#' cuts the line before parsing, so paths and file names cannot contain one. The
    // exemption looks for expect-text at the very start of the line, with no indentation before
    // it.
    if (const size_t hash = line.find('#');
        hash != std::string::npos && line.rfind("expect-text", 0) != 0) {
        line.erase(hash);
    }
    std::istringstream in(line);
    std::string command;
    if (!(in >> command)) {
        return true;
    }
    // Takes what the stream has not consumed yet, so leading arguments must be read first. Inner
    // spaces stay, which lets paths contain them; the trim also drops the '\r' that getline leaves
    // on Windows line ends.
    auto rest = [&] {
        std::string s;
        std::getline(in, s);
        const size_t start = s.find_first_not_of(" \t");
        s = start == std::string::npos ? "" : s.substr(start);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
            s.pop_back();
        }
        return s;
    };
    auto press = [&](PointerPhase phase, Vector2 canvasPoint) {
        world_.input().QueuePointer({phase, 0, world_.WorldToScreen(canvasPoint)});
    };
    if (command == "frames") {
        int n = 0;
        if (!(in >> n) || n < 0) {
            return Fail(number, "frames needs a count");
        }
        Frames(n);
    } else if (command == "seconds") {
        float s = 0;
        if (!(in >> s) || s < 0) {
            return Fail(number, "seconds needs a duration");
        }
        // Rounds up to whole frames, less a little so that float error cannot add one: at 1/60,
        // 0.5 seconds may divide to a hair above 30 and still gives 30, while 0.51 gives 30.6 and
        // so 31.
        Frames(static_cast<int>(std::ceil(s / frameTime_ - 1e-4f)));
    } else if (command == "tap" || command == "tap-at") {
        Vector2 p;
        if (command == "tap") {
            if (!ObjectCentre(rest(), p, number)) {
                return false;
            }
        } else if (!(in >> p.x >> p.y)) {
            return Fail(number, "tap-at needs X Y");
        }
        press(PointerPhase::Down, p);
        Frames(1);
        press(PointerPhase::Up, p);
        Frames(1);
    } else if (command == "drag") {
        Vector2 a, b;
        // Stays as it is when the line ends after four numbers, since the stream then fails before
        // touching the variable. At 1/60 it makes 15 moves, or 17 frames with press and release.
        float seconds = 0.25f;
        if (!(in >> a.x >> a.y >> b.x >> b.y)) {
            return Fail(number, "drag needs X1 Y1 X2 Y2");
        }
        in >> seconds;
        const int steps = std::max(1, static_cast<int>(std::lround(seconds / frameTime_)));
        press(PointerPhase::Down, a);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            press(PointerPhase::Move,
                  Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        press(PointerPhase::Up, b);
        Frames(1);
    } else if (command == "expect-text") {
        std::string path;
        in >> path;
        std::string expected = rest();
        // One outer pair of quotes is dropped, so a script can expect leading or trailing spaces
        // that rest would trim. The length test keeps a lone quote from counting as both ends.
        if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"') {
            expected = expected.substr(1, expected.size() - 2);
        }
        SceneObject* o = world_.Find(path);
        TextLabel* label = o != nullptr ? o->GetComponent<TextLabel>() : nullptr;
        if (label == nullptr) {
            return Fail(number, "no label at " + path);
        }
        if (label->text() != expected) {
            return Fail(number,
                        path + " shows \"" + label->text() + "\", expected \"" + expected + "\"");
        }
    } else if (command == "expect-visible" || command == "expect-hidden") {
        const std::string path = rest();
        SceneObject* o = world_.Find(path);
        // A missing object counts as not visible, so expect-hidden passes for a path that names
        // nothing.
        const bool visible = o != nullptr && o->activeInHierarchy();
        if (visible != (command == "expect-visible")) {
            return Fail(number, path + (visible ? " is visible" : " is not visible"));
        }
    } else if (command == "wait-visible") {
        float s = 0;
        if (!(in >> s) || s < 0) {
            return Fail(number, "wait-visible needs a duration and a path");
        }
        const std::string path = rest();
        const int limit = static_cast<int>(std::ceil(s / frameTime_ - 1e-4f));
        auto visible = [&] {
            SceneObject* o = world_.Find(path);
            return o != nullptr && o->activeInHierarchy();
        };
        // Checks before each frame, so an object already shown costs none, and once more after the
        // loop, so one that appears on the last allowed frame still counts.
        for (int i = 0; i < limit && !visible(); ++i) {
            Frames(1);
        }
        if (!visible()) {
            std::ostringstream limitText;
            limitText << s;
            return Fail(number, path + " did not show within " + limitText.str() + " seconds");
        }
    } else if (command == "screenshot") {
        std::filesystem::path file = rest();
        if (file.empty()) {
            return Fail(number, "screenshot needs a file");
        }
        if (!hooks_.screenshot) {
            return Fail(number, "screenshots need a renderer");
        }
        if (!hooks_.screenshot(file)) {
            return Fail(number, "could not save " + file.string());
        }
    } else if (command == "focus") {
        std::string state;
        in >> state;
        if (state != "on" && state != "off") {
            return Fail(number, "focus needs on or off");
        }
        world_.NotifyFocus(state == "on");
    } else if (command == "key") {
        const std::string name = rest();
        if (name == "escape") {
            // As the desktop reports the key: Escape, which is also the back action.
            world_.input().QueueKey(Key::Escape);
            world_.input().QueueKey(Key::Back);
        } else if (name == "back") {
            world_.input().QueueKey(Key::Back);
        } else if (name == "space") {
            world_.input().QueueKey(Key::Space);
        } else if (name == "enter") {
            world_.input().QueueKey(Key::Enter);
        } else {
            return Fail(number, "key needs escape, back, space or enter");
        }
        Frames(1);
    } else if (command == "wheel") {
        Vector2 p;
        float notches = 0;
        if (!(in >> p.x >> p.y >> notches)) {
            return Fail(number, "wheel needs X Y NOTCHES");
        }
        world_.input().QueueWheel({world_.WorldToScreen(p), {0, notches}});
        Frames(1);
    } else if (command == "clock") {
        const std::string amount = rest();
        double seconds = 0;
        // Parsed before the handler is looked for, so a malformed duration gets the same message
        // with or without one.
        if (!ParseForwardDuration(amount, seconds)) {
            return Fail(number, "clock needs a forward duration such as +90s, +3h or +1h30m");
        }
        if (!hooks_.clock) {
            return Fail(number, "clock needs a program that can move its clock");
        }
        std::string why;
        if (!hooks_.clock(seconds, why)) {
            return Fail(number, "clock " + amount + ": " + why);
        }
    } else if (command == "quit") {
        quit_ = true;
    } else {
        return Fail(number, "unknown step '" + command + "'");
    }
    return true;
}

}  // namespace orvane
