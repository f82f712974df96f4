/*
 * Shares a picture by writing its message to a text file beside it and then handing the picture to
 * an opener program. Share starts the opener through launch_, which is Spawn by default or a
 * function given by the caller. A missing opener or a failed launch still counts as shared,
 * because both files are in place and the log says where. Spawn keeps the ids of its children, and
 * Reap collects the finished ones at the next Spawn and on destruction, without waiting for the
 * others.
 */
#include "platform/share/DesktopShareSheet.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Log.h"

extern char** environ;

namespace orvane {
namespace {

bool HasDisplay() {
    // A variable that is set but empty counts as no display.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != 0) || (wayland != nullptr && *wayland != 0);
}

}  // namespace

DesktopShareSheet::DesktopShareSheet() {
    const char* path = std::getenv("PATH");
    if (HasDisplay()) {
        // Without a display opener_ stays empty, and Share then logs the paths instead of
        // launching.
        opener_ = FindProgram("xdg-open", path != nullptr ? path : "");
    }
    launch_ = [this](const std::vector<std::string>& argv) { return Spawn(argv); };
}

DesktopShareSheet::DesktopShareSheet(std::optional<std::string> opener, Launcher launch)
    : opener_(std::move(opener)), launch_(std::move(launch)) {}

DesktopShareSheet::~DesktopShareSheet() {
    Reap();
}

std::optional<std::string> DesktopShareSheet::FindProgram(const std::string& name,
                                                          const std::string& searchPath) {
    std::stringstream folders(searchPath);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) {
            continue;  // an empty entry would mean the working folder: never searched
        }
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code ec;
        // Folders usually carry the execute bit too, so access alone would accept one that has the
        // right name.
        if (std::filesystem::is_regular_file(candidate, ec) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

bool DesktopShareSheet::Spawn(const std::vector<std::string>& argv) {
    Reap();
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    for (const auto& a : argv) {
        // posix_spawnp wants non-const pointers but leaves the strings alone. They point into
        // argv, which outlives the call.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument list must end in a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopShareSheet::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // Zero means the child is still running, so it is kept. Its own id (now collected) or -1
        // (nothing to wait for) drops the entry. Uncollected children would stay behind as
        // zombies.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool DesktopShareSheet::Share(const ShareRequest& request, std::string& error) {
    std::error_code ec;
    if (request.image.empty() || !std::filesystem::is_regular_file(request.image, ec)) {
        error = "No picture to share at " + request.image.string();
        Log::Error("Share: " + error);
        return false;
    }
    // concat extends the file name rather than adding a folder level: shareImg.png gives
    // shareImg.png.txt.
    const std::filesystem::path note = std::filesystem::path(request.image).concat(".txt");
    {
        std::ofstream out(note, std::ios::binary | std::ios::trunc);
        out << request.subject << "\n\n" << request.text << "\n";
        if (!out) {
            error = "Cannot write " + note.string();
            Log::Error("Share: " + error);
            return false;
        }
    }
    const std::string image = std::filesystem::absolute(request.image, ec).string();
    // launch_ may be empty, and calling an empty std::function throws, so it is tested first.
    if (opener_ && launch_ && launch_({*opener_, image})) {
        Log::Info("Share: opened " + image);
        return true;
    }
    Log::Info("Share: the picture is at " + image + " and its message at " + note.string());
    return true;
}

}  // namespace orvane
