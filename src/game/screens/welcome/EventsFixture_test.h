#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "engine/World.h"
#include "game/calculator/CalculatorFixture.h"
#include "game/context/ContextFixture.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveFileWriter.h"

namespace orvane::testing {

struct EventCounter : GameEventReceiver {
    int raised = 0;
    void OnEventRaised() override { ++raised; }
};

// A headless world with a played game of its own (phases 1 to 3 levelled, phase 1 with a
// helper), saving into a fresh folder, logged out, with the diagnostic log captured.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayfabUtils::ResetForTests();
        logsSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            logs.emplace_back(line);
            if (logsSink_) {
                logsSink_(level, line);
            }
        });
        Globals::playingVideo = false;
        PlayerSaveData::timeSinceLastSave = 0;
        char pattern[] = "/tmp/orvane-events-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        game.save->SetPersistentDataPath(folder);
        game.save->hasLoadedOnce = true;
        game.Phase(1).helperLevel = 1;
        game.Phase(2).level = 1;
        game.Phase(3).level = 1;
        Project().StillActive();
        logs.clear();
    }
    void TearDown() override {
        SaveFileWriter::Shared().Flush();
        Log::SetSink(std::move(logsSink_));
        Globals::playingVideo = false;
        PlayfabUtils::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    ProjectSaveData& Project() { return game.save->GetCurrentProject(); }
    double Currency() { return game.save->AvailableCurrency(); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : logs) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
    // The context over the played game, its sound service in the test's world.
    const GameContext& Context() {
        if (!context) {
            context = std::make_unique<TestContext>(world, *game.save, *game.calc);
        }
        return *context;
    }
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            world.Tick(dt);
        }
    }

    std::vector<std::string> logs;
    Log::Sink logsSink_;
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    CalculatorWorld game;
    std::string folder;
};

}  // namespace orvane::testing
