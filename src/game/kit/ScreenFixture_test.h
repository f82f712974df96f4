#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/sdl/SdlApp.h"
#include "game/data/BalanceLoader.h"
#include "game/state/PlayerSaveData.h"

// Helpers of the screen tests: the shipped balance on a new game, and drawn frames read back.
namespace orvane::testing {

// Loads the shipped balance and resets the game's own record to a new game at project 1.
inline ::testing::AssertionResult StartNewGameOnShippedBalance(GameBalance& balance) {
    const auto error =
        LoadBalance(std::filesystem::path(ORVANE_SOURCE_DIR) / "assets/data", balance);
    if (error) {
        return ::testing::AssertionFailure() << error->message();
    }
    PlayerSaveData& save = PlayerSaveData::instance();
    save.data = PlayerSaveDataToSave{};
    save.projects.reset();
    save.GetProject(1);
    return ::testing::AssertionSuccess();
}

// The frame drawn now, saved as a PNG under ORVANE_SHOT_DIR (the temporary folder when unset,
// so a reviewer can keep the pictures) and loaded back for pixel checks.
class SavedFrame {
public:
    SavedFrame(SdlApp& app, const std::string& name) {
        app.Draw(true);
        const char* dir = std::getenv("ORVANE_SHOT_DIR");
        const std::filesystem::path folder =
            dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        const std::filesystem::path file = folder / name;
        if (!app.Screenshot(file)) {
            ADD_FAILURE() << "cannot save " << file;
            return;
        }
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr) {
            ADD_FAILURE() << "cannot read " << file << " back";
            return;
        }
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~SavedFrame() { SDL_FreeSurface(surface_); }
    SavedFrame(const SavedFrame&) = delete;
    SavedFrame& operator=(const SavedFrame&) = delete;

    bool ok() const { return surface_ != nullptr; }
    // RGB of the pixel at (x, y), y down from the top of the window.
    uint32_t pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x] &
               0xffffff;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace orvane::testing
