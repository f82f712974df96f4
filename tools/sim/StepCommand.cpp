/*
 * Runs a single earning step on a saved player state, from file to printed result. The file's JSON
 * is turned into a PlayerSaveData, repaired where it is incomplete, and handed to a
 * ProjectCalculator by reference. The calculator's one call yields the amount, and the same save
 * is then written back out as JSON. Loading and repair have to finish before the calculator is
 * built. Nothing reaches `out` until the last step, so a run that returns 1 leaves it empty.
 */
#include "tools/sim/StepCommand.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/calculator/ProjectCalculator.h"
#include "game/data/CountryName.h"
#include "game/state/SaveJson.h"

namespace orvane::sim {

namespace {

using nlohmann::json;

// A member given either as an object or as the JSON text of one.
bool TextOf(const json& member, std::string& text) {
    // Text is passed on unparsed, so bad JSON inside a string shows up only in the FromJson call
    // that follows. Null, numbers and arrays are refused.
    if (member.is_string()) {
        text = member.get<std::string>();
        return true;
    }
    if (member.is_object()) {
        text = member.dump();
        return true;
    }
    return false;
}

}  // namespace

int RunStepCommand(const GameBalance& balance, const StepOptions& options, std::ostream& out,
                   std::ostream& err) {
    std::ifstream file(options.stateFile, std::ios::binary);
    if (!file) {
        err << "orvane-sim: cannot read " << options.stateFile << "\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    // With exceptions turned off, malformed text, including an empty file, comes back as a
    // discarded value.
    const json root = json::parse(buffer.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        err << "orvane-sim: " << options.stateFile << ": not a JSON object\n";
        return 1;
    }
    const auto projectCount = static_cast<int32_t>(balance.projectData.projects.size());
    if (options.project < 1 || options.project > projectCount) {
        err << "orvane-sim: project " << options.project << " is out of range 1.." << projectCount
            << "\n";
        return 1;
    }

    // The time is read once and the clock returns that copy, so each reading during the step
    // agrees.
    const DateTime now =
        options.hasNow ? DateTime::FromFileTimeUtc(options.now) : DateTime::UtcNow();
    PlayerSaveData save([now] { return now; });
    std::string text;
    std::string error;
    if (const auto it = root.find("globalData"); it != root.end()) {
        if (!TextOf(*it, text) || !GlobalDataFromJson(text, save.data, error)) {
            err << "orvane-sim: " << options.stateFile << ": globalData "
                << (error.empty() ? "is not an object" : error) << "\n";
            return 1;
        }
    }
    // As the game's load does: a stored number outside the game's projects would index
    // nothing or grow the project list without bound.
    if (save.data.currentProject < 1 || save.data.currentProject > kCountryCount) {
        err << "orvane-sim: " << options.stateFile << ": current project "
            << save.data.currentProject << " is not a project; using project 1\n";
        save.data.currentProject = 1;
    }
    save.projects.emplace();
    // Numbering must be unbroken: with project1 and project3 present, the loop stops at the
    // missing project2 and project3 is ignored.
    for (int32_t n = 1;; ++n) {
        const auto it = root.find("project" + std::to_string(n));
        if (it == root.end()) {
            break;
        }
        ProjectSaveData project;
        if (!TextOf(*it, text) || !ProjectFromJson(text, project, error)) {
            err << "orvane-sim: " << options.stateFile << ": project" << n << " "
                << (error.empty() ? "is not an object" : error) << "\n";
            return 1;
        }
        save.projects->push_back(std::move(project));
    }
    if (save.projects->empty()) {
        save.AddProject(true);
    }
    save.InitProjects();
    // Only ever grows the list, so times already loaded are kept.
    if (save.data.lastActiveTimes.size() < save.projects->size()) {
        save.data.lastActiveTimes.resize(save.projects->size());
    }

    const std::vector<std::string> owned = options.ownedItems;
    ProjectCalculator calc(balance.projectData, balance.phaseData, balance.timedBoostData, save,
                           [owned](const std::string& id) {
                               return std::find(owned.begin(), owned.end(), id) != owned.end();
                           });
    const double earned = calc.GetCurrencyEarned(options.project, options.seconds,
                                                 options.reduceTimers, options.globalTimers, false);

    // Seventeen digits let a reader recover the exact double: 0.1 prints as 0.10000000000000001.
    char amount[64];
    std::snprintf(amount, sizeof amount, "%.17g", earned);
    json result = json::object();
    // Parsed back from text so that the member nests as an object instead of an escaped string.
    result["globalData"] = json::parse(GlobalDataToJson(save.data));
    for (size_t i = 0; i < save.projects->size(); ++i) {
        // List positions count from 0 and member names from 1, so entry 0 becomes project1.
        result["project" + std::to_string(i + 1)] = json::parse(ProjectToJson((*save.projects)[i]));
    }
    out << amount << "\n" << result.dump(2) << "\n";
    return 0;
}

}  // namespace orvane::sim
