#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "core/Log.h"
#include "engine/World.h"
#include "engine/platform/Preferences.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

// The shipped balance on a new game whose trusted clock is the test's own `now`, which only
// the test moves (the wall clock never counts), and preferences in a file of the test's own.
class TutorialFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    TutorialFixture() {
        const auto error = LoadBalance(ORVANE_SOURCE_DIR "/assets/data", balance);
        EXPECT_FALSE(error) << error->message();
        MakeWorld();
    }
    ~TutorialFixture() override {
        world.reset();
        std::filesystem::remove(prefsFile);
    }

    // A fresh world, as a reload of the project screen makes: the player state and the
    // preferences stay.
    void MakeWorld() {
        world.reset();
        test.reset();
        world = std::make_unique<World>();
        world->maxFrameTime = 1;
        test = std::make_unique<TestContext>(*world, balance, *save, &prefs);
    }
    const GameContext& context() { return test->context(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->Tick(kFrame);
        }
    }
    // The conversation preference of project 1 as the next start of the game reads it.
    int StoredPrefsValue() const { return FilePreferences(prefsFile).GetInt("Conversation1"); }
    ProjectSaveData& project() { return save->GetCurrentProject(); }

    GameBalance balance;
    DateTime now = DateTime::FromFileTimeUtc(133'500'000'000'000'000);
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame([this] { return now; });
    std::filesystem::path prefsFile =
        std::filesystem::temp_directory_path() /
        ("orvane_tutorial_prefs_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
    FilePreferences prefs{(std::filesystem::remove(prefsFile), prefsFile)};
    LogCapture log;
    std::unique_ptr<World> world;
    std::unique_ptr<TestContext> test;
};

}  // namespace orvane
