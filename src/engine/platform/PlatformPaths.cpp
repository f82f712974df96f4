/*
 * Chooses the desktop data and asset folders from the environment, and keeps a random installation
 * id in a small text file. A data folder that cannot be created is logged and its path returned
 * all the same, so callers get a usable value but must expect later writes there to fail.
 */
#include "engine/platform/PlatformPaths.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "core/Log.h"

namespace orvane {

PlatformPaths PlatformPaths::Desktop(const std::string& app,
                                     const std::filesystem::path& assetsRoot) {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG asks for an absolute path; a relative one is ignored.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (home != nullptr && home[0] != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
        Log::Warning("No HOME set; keeping data under " + base.string());
    }
    PlatformPaths paths;
    paths.persistentDataPath = base / app;
    paths.streamingAssetsPath = assetsRoot / "streaming";
    std::error_code ec;
    std::filesystem::create_directories(paths.persistentDataPath, ec);
    if (ec) {
        Log::Error("Cannot create data folder " + paths.persistentDataPath.string() + ": " +
                   ec.message());
    }
    return paths;
}

namespace {
// Accepts exactly the form LoadOrCreateDeviceId writes: 32 lowercase hex digits. Uppercase digits
// or a trailing carriage return make the id invalid.
bool IsDeviceId(const std::string& s) {
    if (s.size() != 32) {
        return false;
    }
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}
}  // namespace

std::string LoadOrCreateDeviceId(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / "device-id";
    {
        // The enclosing block closes this reader before the same file is opened for truncation
        // below.
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && IsDeviceId(id)) {
            return id;
        }
        // A missing or empty file leaves the stream failed, so the new id is made without a
        // warning; wrong text such as "xyz" is read successfully and gets one.
        if (in) {
            Log::Warning("Device id file " + file.string() + " is unreadable; making a new id");
        }
    }
    std::random_device rd;
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // The low four bits pick one of 16 digits, 43 & 15 = 11 giving 'b', so 32 rounds make 128
        // random bits.
        id += digits[rd() & 15u];
    }
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    if (!out) {
        Log::Error("Cannot store the device id in " + file.string());
    }
    return id;
}

}  // namespace orvane
