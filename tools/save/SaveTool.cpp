#include "tools/save/SaveTool.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "game/state/SaveFile.h"
#include "tools/save/SaveJsonText.h"

namespace orvane::savetool {
namespace {

// Far beyond any real save (a late game is some 60 KB); keeps a wrong path from eating memory.
constexpr std::uintmax_t kMaxInputBytes = 64u << 20;

constexpr const char* kUsage = "usage: orvane-save to-json FILE | from-json JSON OUT | check FILE";

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code code;
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = path + ": cannot read: " + code.message();
        return false;
    }
    if (size > kMaxInputBytes) {
        error = path + ": cannot read: larger than " + std::to_string(kMaxInputBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) {
        error = path + ": cannot read";
        return false;
    }
    return true;
}

bool ReadSave(const std::string& path, std::unique_ptr<PlayerSaveData>& save, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes, error)) {
        return false;
    }
    SaveFileError failure;
    if (!ReadSaveFile(bytes, save, failure)) {
        error = path + ": not a readable save: " + SaveFileErrorName(failure.kind) + " at byte " +
                std::to_string(failure.offset) + ": " + failure.message;
        return false;
    }
    return true;
}

// Writes beside the target and renames, so a failed write never leaves half a save.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            error = path + ": cannot write";
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        std::remove(temporary.c_str());
        error = path + ": cannot write: " + code.message();
        return false;
    }
    return true;
}

int ToJson(const std::string& path, std::ostream& out, std::ostream& err) {
    std::unique_ptr<PlayerSaveData> save;
    std::string error;
    if (!ReadSave(path, save, error)) {
        err << error << '\n';
        return 1;
    }
    out << SaveToJson(*save).dump(2) << '\n';
    return 0;
}

int FromJson(const std::string& jsonPath, const std::string& outPath, std::ostream& err) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFile(jsonPath, bytes, error)) {
        err << error << '\n';
        return 1;
    }
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded()) {
        err << jsonPath << ": not JSON\n";
        return 1;
    }
    PlayerSaveData save;
    if (!SaveFromJson(json, save, error)) {
        err << jsonPath << ": " << error << '\n';
        return 1;
    }
    if (!WriteFileAtomically(outPath, WriteSaveFile(save), error)) {
        err << error << '\n';
        return 1;
    }
    return 0;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
    std::unique_ptr<PlayerSaveData> save;
    std::string error;
    if (!ReadSave(path, save, error)) {
        err << error << '\n';
        return 1;
    }
    const size_t projects = save->projects ? save->projects->size() : 0;
    out << path << ": a readable save with " << projects << " project" << (projects == 1 ? "" : "s")
        << '\n';
    return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "to-json") {
        return ToJson(args[1], out, err);
    }
    if (args.size() == 3 && args[0] == "from-json") {
        return FromJson(args[1], args[2], err);
    }
    if (args.size() == 2 && args[0] == "check") {
        return Check(args[1], out, err);
    }
    err << kUsage << '\n';
    return 2;
}

}  // namespace orvane::savetool
