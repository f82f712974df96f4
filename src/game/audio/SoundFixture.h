#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/media/NullAudioOutput.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "game/audio/SoundManager.h"

namespace orvane {

// A headless world with the recording output, preferences in a file of the test's own and
// the shipped clips. The output is declared first so it outlives the world.
class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() : folder_(FreshFolder()), prefsFile_(folder_ / "prefs.txt"), prefs(prefsFile_) {}
    ~SoundFixture() override {
        world.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static std::filesystem::path FreshFolder() {
        const auto folder =
            std::filesystem::temp_directory_path() /
            ("orvane_audio_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }
    static SFX ShippedClips() { return SFX::InFolder(ORVANE_SOURCE_DIR "/assets/audio"); }

    SoundManager* StartSound(SceneObject* parent = nullptr) {
        SceneObject* holder = world->CreateObject("SoundManager", parent);
        return holder->AddComponent<SoundManager>(out, prefs, ShippedClips(), &random);
    }
    // The old world goes first, so it is no longer current when the new one is made.
    void NewWorld() {
        world.reset();
        world = std::make_unique<World>();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            world->Tick(1.0f / 60.0f);
        }
    }
    // Preferences as the next start of the game reads them.
    FilePreferences StoredPrefs() const { return FilePreferences(prefsFile_); }

    std::filesystem::path folder_;
    std::filesystem::path prefsFile_;
    NullAudioOutput out;
    FilePreferences prefs;
    Random random{7};
    LogCapture log;
    std::unique_ptr<World> world = std::make_unique<World>();
};

}  // namespace orvane
