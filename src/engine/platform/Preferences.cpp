/*
 * Keeps integer preferences in a map that is filled once at construction and written out whole by
 * Save. Load and Save share one text format, a fixed header line followed by key=value lines, so a
 * change to either must be matched in the other. Setting and deleting touch only memory, and are
 * lost with the object unless Save runs.
 */
#include "engine/platform/Preferences.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/Log.h"

namespace orvane {

namespace {
constexpr const char* kHeader = "orvane-preferences 1";

// Keeps saved files loadable: a line break would spread an entry over two lines, and an empty key
// would give a line like "=4", which Load treats as damage.
bool ValidKey(const std::string& key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string::npos;
}
}  // namespace

FilePreferences::FilePreferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void FilePreferences::Load() {
    std::error_code ec;
    // No file yet is a normal first run, so the map stays empty and nothing is logged.
    if (!std::filesystem::exists(file_, ec)) {
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    // Entries gather here first, so a bad line halfway through discards the good ones before it
    // too.
    std::map<std::string, int> loaded;
    bool ok = in.good() && std::getline(in, line) && line == kHeader;
    while (ok && std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        const size_t eq = line.rfind('=');
        int value = 0;
        if (eq == std::string::npos || eq == 0) {
            ok = false;
            break;
        }
        const char* first = line.data() + eq + 1;
        const char* last = line.data() + line.size();
        const auto [ptr, err] = std::from_chars(first, last, value);
        // The number must fill the rest of the line. "Music=12x" stops at the x, "Music=" has no
        // digits, and "Music=99999999999999" overflows int; each marks the file as damaged.
        if (err != std::errc() || ptr != last || first == last) {
            ok = false;
            break;
        }
        loaded[line.substr(0, eq)] = value;
    }
    if (!ok) {
        Log::Error("Preferences file " + file_.string() +
                   " is damaged; using defaults (kept as .damaged)");
        std::filesystem::path aside = file_;
        aside += ".damaged";
        // Moves the file out of the way before a later Save would overwrite it. The error code
        // keeps a failed rename from throwing.
        std::filesystem::rename(file_, aside, ec);
        return;
    }
    values_ = std::move(loaded);
}

int FilePreferences::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void FilePreferences::SetInt(const std::string& key, int value) {
    if (!ValidKey(key)) {
        Log::Error("Preference key '" + key + "' cannot be stored");
        return;
    }
    values_[key] = value;
}

bool FilePreferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void FilePreferences::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void FilePreferences::DeleteAll() {
    values_.clear();
}

bool FilePreferences::Save() {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temp = file_;
    // Appends to the name itself, prefs.txt becoming prefs.txt.tmp, so both files share a folder
    // and the rename stays within it.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << kHeader << '\n';
        for (const auto& [key, value] : values_) {
            out << key << '=' << value << '\n';
        }
        // Pushes buffered text out before the check, so that a full disk shows up here and the old
        // file is left as it was.
        out.flush();
        if (!out) {
            Log::Error("Could not write preferences to " + temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        Log::Error("Could not replace preferences file " + file_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace orvane
