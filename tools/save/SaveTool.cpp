/*
 * Turns a save file into JSON, turns JSON back into a save file, or reports whether a save can be
 * read. RunSaveTool picks the command from the argument list and returns 0 for success, 1 for a
 * failed command and 2 for wrong usage. The commands that take a save go through ReadSave, which
 * loads the bytes with ReadFile and decodes them. The JSON direction shares ReadFile, then checks
 * nesting, syntax and fields in turn before WriteFileAtomically touches the output path. Helpers
 * return false with the reason in `error`, which the command functions print.
 */
#include "tools/save/SaveTool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include <fcntl.h>
#include <unistd.h>

#include "game/state/SaveFile.h"
#include "platform/backend/JsonLimits.h"
#include "tools/save/SaveJsonText.h"

namespace orvane::savetool {
namespace {

// Far beyond any real save (a late game is some 60 KB); keeps a wrong path from eating memory.
constexpr std::uintmax_t kMaxInputBytes = 64u << 20;

constexpr const char* kUsage = "usage: orvane-save to-json FILE | from-json JSON OUT | check FILE";

// Names in a damaged file are whatever bytes it holds; printed as they are they could drive
// the terminal. Anything but printable ASCII is shown as \xNN.
std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so the text \x1B spelled out in a file shows as
        // \x5Cx1B and cannot be mistaken for a real escape byte.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code code;
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = path + ": cannot read: " + code.message();
        return false;
    }
    // Checked before anything is loaded; a file of exactly 67108864 bytes still passes.
    if (size > kMaxInputBytes) {
        error = path + ": cannot read: larger than " + std::to_string(kMaxInputBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    // A file that could not be opened has the fail flag without end-of-file; its empty `bytes`
    // must not pass for an empty input.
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
                std::to_string(failure.offset) + ": " + Printable(failure.message);
        return false;
    }
    return true;
}

// A write may take fewer bytes than asked, so each pass resumes at `done`: if the first call takes
// 6 of 10 bytes, the next asks for 4. On failure errno is left for the caller to report.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes beside the target, syncs it, renames it over the target and syncs the folder, so
// neither a failed write nor a crash leaves half a save or loses the rename.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close can overwrite errno, so the cause of a failed write or fsync is kept first. When those
    // succeeded and close failed, errno is read before remove can change it.
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        const int code = written ? errno : writeErrno;
        std::remove(temporary.c_str());
        error = path + ": cannot write: " + std::strerror(code);
        return false;
    }
    std::error_code code;
    // Must come after the fsync and close, so that the target's name does not pass to contents
    // still waiting to reach the disk.
    std::filesystem::rename(temporary, path, code);
    if (code) {
        std::remove(temporary.c_str());
        error = path + ": cannot write: " + code.message();
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as `again.gd` has an empty parent path, which cannot be opened; the file
    // was written to the current folder.
    if (folder.empty()) {
        folder = ".";
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file already has its final name here, so this failure, unlike the earlier ones, does
    // not leave the old save in place.
    if (dir < 0 || ::fsync(dir) != 0) {
        error = path + ": written, but the folder could not be synced: " + std::strerror(errno);
        if (dir >= 0) {
            ::close(dir);
        }
        return false;
    }
    ::close(dir);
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
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Runs on the raw text, so input nested too deeply is refused before the parser builds a value
    // from it.
    if (!backend::JsonDepthWithin(text)) {
        err << jsonPath << ": nested deeper than " << backend::kMaxJsonDepth << " levels\n";
        return 1;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value instead of being
    // thrown.
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded()) {
        err << jsonPath << ": not JSON\n";
        return 1;
    }
    PlayerSaveData save;
    // A refused `save` may be partly filled; it is local and dropped by the return, before the
    // output is touched.
    if (!SaveFromJson(json, save, error)) {
        err << jsonPath << ": " << Printable(error) << '\n';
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
    // A save whose project list is absent counts as 0 projects and is still readable.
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
