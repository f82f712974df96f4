#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/share/ShareSheet.h"

namespace orvane {

// The desktop stand-in for a share sheet: writes the subject and message beside the picture
// (as "<picture>.txt") and opens the picture with the desktop's default handler (xdg-open)
// when there is one and a display to show it on; otherwise it logs where the files are.
class DesktopShareSheet final : public ShareSheet {
public:
    // Starts a program with these arguments (never through a shell); false if it cannot.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The real desktop: xdg-open found on PATH, launched in the background.
    DesktopShareSheet();
    // opener: the handler program, or none; launch: how to start it.
    DesktopShareSheet(std::optional<std::string> opener, Launcher launch);
    ~DesktopShareSheet() override;
    DesktopShareSheet(const DesktopShareSheet&) = delete;
    DesktopShareSheet& operator=(const DesktopShareSheet&) = delete;

    bool Share(const ShareRequest& request, std::string& error) override;

    // The first executable named `name` in a PATH-style list of folders.
    static std::optional<std::string> FindProgram(const std::string& name,
                                                  const std::string& searchPath);
    // Starts argv[0] from PATH with the arguments as given; the child is reaped later.
    bool Spawn(const std::vector<std::string>& argv);

private:
    void Reap();

    std::optional<std::string> opener_;
    Launcher launch_;
    std::vector<pid_t> children_;
};

}  // namespace orvane
