/*
 * Turns the command line into calls of the simulator's subcommands. RunSim picks the subcommand
 * from the first argument; Play and Step walk the remaining arguments with Options, check them,
 * load the balance and hand over to a player or to the step command, while format and duration
 * read numbers from the input stream and need no balance. Mistakes in the options end with exit
 * code 2 before any data is loaded. A balance that fails to load, or a project outside it, makes
 * Play end with 1.
 */
#include "tools/sim/SimArguments.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "game/data/BalanceLoader.h"
#include "tools/sim/FormatCommands.h"
#include "tools/sim/GreedyPlayer.h"
#include "tools/sim/PersonPlayer.h"
#include "tools/sim/StepCommand.h"

namespace orvane::sim {

namespace {

const char* const kUsage =
    "usage: orvane-sim play [--player program|person] [--data DIR] [--project N] [--hours H]\n"
    "                       [--session-minutes M] [--break-minutes M] [--tick S] [--seed N]\n"
    "                       [--keep-going]\n"
    "       orvane-sim step --state FILE --project N --seconds S [--reduce-timers]\n"
    "                       [--global-timers] [--now FILETIME] [--own ITEMID]... [--data DIR]\n"
    "       orvane-sim format [--currency] < numbers\n"
    "       orvane-sim duration < seconds\n";

// The whole text has to be a number: "12x" fails because parsing stops before the x. from_chars
// also reads "inf" and "nan", which the isfinite test turns away, and it ignores the locale.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// "1.5" fails here because parsing stops at the point, and a value too large for 64 bits fails
// through the error code.
bool ParseInt(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Walks the options of one subcommand.
class Options {
public:
    // Both arguments are kept by reference and must outlive this object.
    Options(const std::vector<std::string>& args, std::ostream& err) : args_(args), err_(err) {}

    // Returns false at the end of the arguments and also after a failure, so the caller has to ask
    // failed() once its loop is over.
    bool Next(std::string& name) {
        if (failed_ || index_ >= args_.size()) {
            return false;
        }
        name = args_[index_++];
        return true;
    }

    // Takes the next argument as it stands, even if it starts with a dash, which lets a negative
    // number such as "--seed -1" reach the parser.
    bool Value(const std::string& name, std::string& out) {
        if (index_ >= args_.size()) {
            return Fail(name + " needs a value");
        }
        out = args_[index_++];
        return true;
    }

    bool Number(const std::string& name, double& out) {
        std::string text;
        // Value reports a missing argument itself and the && then stops, so each mistake gets one
        // message. Fail returns false, which makes it the result of the whole expression.
        return Value(name, text) &&
               (ParseNumber(text, out) || Fail(name + ": not a number: " + text));
    }

    bool Int(const std::string& name, int64_t& out) {
        std::string text;
        return Value(name, text) &&
               (ParseInt(text, out) || Fail(name + ": not a whole number: " + text));
    }

    // Only the first failure is printed, which keeps the output to one line. The false it returns
    // lets callers use it inside a condition.
    bool Fail(const std::string& message) {
        if (!failed_) {
            err_ << "orvane-sim: " << message << "\n";
        }
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }

private:
    const std::vector<std::string>& args_;
    std::ostream& err_;
    // Starts at 1 because args[0] is the subcommand's own name.
    size_t index_ = 1;
    bool failed_ = false;
};

bool LoadData(const std::string& folder, GameBalance& balance, std::ostream& err) {
    if (const auto error = LoadBalance(folder, balance)) {
        err << "orvane-sim: " << error->message() << "\n";
        return false;
    }
    // Done here so that play and step both get the names from the balance they loaded; a failed
    // load leaves without touching them.
    ApplyCurrencyNames(balance.currencyNames);
    return true;
}

int Play(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The options are collected for both players at once, since --player may come after the others
    // on the command line.
    Options options(args, err);
    PlayOptions play;
    PersonOptions person;
    std::string player = "program";
    std::string data = ORVANE_DATA_DIR;
    std::string name;
    int64_t project = 1;
    int64_t seed = 1;
    double value = 0;
    bool hasProject = false, hasTick = false;
    while (options.Next(name)) {
        if (name == "--player") {
            options.Value(name, player);
        } else if (name == "--seed") {
            options.Int(name, seed);
        } else if (name == "--data") {
            options.Value(name, data);
        } else if (name == "--project") {
            // Remembers that the option was given, because "--project 1" looks the same as the
            // default but is still refused for the person.
            hasProject = options.Int(name, project);
        } else if (name == "--hours" && options.Number(name, value)) {
            play.hours = person.hours = value;
        } else if (name == "--session-minutes" && options.Number(name, value)) {
            play.sessionMinutes = person.sessionMinutes = value;
        } else if (name == "--break-minutes" && options.Number(name, value)) {
            play.breakMinutes = person.breakMinutes = value;
        } else if (name == "--tick" && options.Number(name, value)) {
            hasTick = true;
            play.tickSeconds = static_cast<float>(value);
        } else if (name == "--keep-going") {
            play.stopAtPrestige = false;
            person.keepGoing = true;
        } else if (!options.failed()) {
            // A known option with a bad value also falls through the chain to this last branch.
            // After "--hours abc" failed() is already true, so no second message calls --hours
            // unknown.
            options.Fail("unknown option for play: " + name);
        }
    }
    if (options.failed()) {
        return 2;
    }
    if (player != "program" && player != "person") {
        err << "orvane-sim: --player is program or person, not " << player << "\n";
        return 2;
    }
    if (player == "person" && (hasProject || hasTick)) {
        // The person starts a new game, and taps at the pace of a hand, not of a tick.
        err << "orvane-sim: --project and --tick are for the program player\n";
        return 2;
    }
    // Checked while still signed; converted first, -1 would become a huge valid seed.
    if (seed < 0) {
        err << "orvane-sim: --seed must not be below 0\n";
        return 2;
    }
    person.seed = static_cast<uint64_t>(seed);
    if (player == "person" && play.hours > 24 * 31) {
        // A person's quarter-second taps over longer spans take minutes to simulate.
        err << "orvane-sim: --hours for the person is at most 744\n";
        return 2;
    }
    // The tick is tested after narrowing to float, so a tiny value such as 1e-60, which narrows to
    // 0, is refused too. A break of 0 minutes is allowed.
    if (play.hours <= 0 || play.sessionMinutes <= 0 || play.breakMinutes < 0 ||
        !(play.tickSeconds > 0 && play.tickSeconds <= 60)) {
        err << "orvane-sim: --hours and --session-minutes must be above 0, --break-minutes not "
               "below 0, --tick within (0, 60]\n";
        return 2;
    }
    GameBalance balance;
    if (!LoadData(data, balance, err)) {
        return 1;
    }
    // Compared in 64 bits before the cast below, so a number like 4294967297 cannot wrap round to
    // project 1.
    if (project < 1 || project > static_cast<int64_t>(balance.projectData.projects.size())) {
        err << "orvane-sim: project " << project << " is out of range 1.."
            << balance.projectData.projects.size() << "\n";
        return 1;
    }
    play.project = static_cast<int32_t>(project);
    if (player == "person") {
        RunPersonPlayer(balance, person, out);
    } else {
        RunGreedyPlayer(balance, play, out);
    }
    return 0;
}

int Step(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options(args, err);
    StepOptions step;
    std::string data = ORVANE_DATA_DIR;
    std::string name;
    bool hasProject = false, hasSeconds = false;
    int64_t integer = 0;
    double seconds = 0;
    while (options.Next(name)) {
        if (name == "--state") {
            options.Value(name, step.stateFile);
        } else if (name == "--data") {
            options.Value(name, data);
        } else if (name == "--project" && options.Int(name, integer)) {
            hasProject = true;
            // Numbers that could be no project become -1 before narrowing: both -5 and 2000000
            // give -1, while 0 and 15 pass through. The range itself is not checked in this
            // function but left to the step command.
            step.project = integer < -1 || integer > 1'000'000 ? -1 : static_cast<int32_t>(integer);
        } else if (name == "--seconds" && options.Number(name, seconds)) {
            hasSeconds = true;
            step.seconds = static_cast<float>(seconds);
        } else if (name == "--reduce-timers") {
            step.reduceTimers = true;
        } else if (name == "--global-timers") {
            step.globalTimers = true;
        } else if (name == "--now" && options.Int(name, integer)) {
            // A separate flag is needed because every 64-bit value, 0 included, can be given as a
            // time.
            step.hasNow = true;
            step.now = integer;
        } else if (name == "--own") {
            std::string item;
            if (options.Value(name, item)) {
                // The option may be repeated, and each use adds one item.
                step.ownedItems.push_back(item);
            }
        } else if (!options.failed()) {
            options.Fail("unknown option for step: " + name);
        }
    }
    if (options.failed()) {
        return 2;
    }
    // Comes after the failed() test, so an option with a bad value is reported as such and not as
    // missing.
    if (step.stateFile.empty() || !hasProject || !hasSeconds) {
        err << "orvane-sim: step needs --state, --project and --seconds\n";
        return 2;
    }
    GameBalance balance;
    if (!LoadData(data, balance, err)) {
        return 1;
    }
    return RunStepCommand(balance, step, out, err);
}

}  // namespace

int RunSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
    // Help that was asked for goes to `out` with code 0; a call without arguments is a mistake, so
    // the same text goes to `err` with code 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    const std::string& command = args[0];
    if (command == "play") {
        return Play(args, out, err);
    }
    if (command == "step") {
        return Step(args, out, err);
    }
    if (command == "format" || command == "duration") {
        bool currency = false;
        // The arguments are checked before any input is read, so a wrong option produces no
        // partial output. --currency belongs to format alone and is refused for duration.
        for (size_t i = 1; i < args.size(); ++i) {
            if (command == "format" && args[i] == "--currency") {
                currency = true;
            } else {
                err << "orvane-sim: unknown option for " << command << ": " << args[i] << "\n";
                return 2;
            }
        }
        return command == "format" ? RunFormatCommand(currency, in, out, err)
                                   : RunDurationCommand(in, out, err);
    }
    err << "orvane-sim: unknown command: " << command << "\n" << kUsage;
    return 2;
}

}  // namespace orvane::sim
