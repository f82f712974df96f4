#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/media/Snapshot.h"
#include "engine/sdl/SdlApp.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"
#include "platform/backend/FakeBackendClient_test.h"
#include "platform/share/ShareSheet.h"

namespace orvane {

// A share sheet that records what it was given; it can be told to fail.
class RecordingShareSheet final : public ShareSheet {
public:
    bool Share(const ShareRequest& request, std::string& error) override {
        requests.push_back(request);
        if (fail) {
            error = "no share sheet on this device";
        }
        return !fail;
    }
    std::vector<ShareRequest> requests;
    bool fail = false;
};

// The completion screens on the shipped balance in a headless app of a given size: a new
// game saved in a folder of the test's own, a backend that answers when the test says so, a
// real capture on the app's renderer and a recording share sheet. Log lines are kept.
class CompletionFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    explicit CompletionFixture(int width = 1080, int height = 1920)
        : appHolder(std::make_unique<SdlApp>(
              SdlAppOptions{.headless = true, .width = width, .height = height})),
          app(*appHolder) {
        const auto error = LoadBalance(std::string(ORVANE_SOURCE_DIR) + "/assets/data", balance);
        EXPECT_FALSE(error) << error->message();
        folder = std::filesystem::temp_directory_path() /
                 ("orvane_completion_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        save->SetPersistentDataPath(folder.string());
        save->hasLoadedOnce = true;
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(&backend);
        sink_ = Log::SetSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        context = std::make_unique<TestContext>(world(), balance, *save);
        capture = std::make_unique<SdlScreenCapture>(app.sdlRenderer(), app.renderer(), app.ui());
        context->context().capture = capture.get();
        context->context().share = &share;
        context->context().dataDir = folder;
    }
    ~CompletionFixture() override {
        CloseApp();
        Log::SetSink(std::move(sink_));
        PlayfabUtils::ResetForTests();
        SaveFileWriter::Shared().Flush();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Ends the world; a derived fixture whose members the world's components use calls it
    // first. The capture goes before the app: what the world still holds then finds no
    // capture to release its textures through.
    void CloseApp() {
        if (!appHolder) {
            return;
        }
        context->context().capture = nullptr;
        capture.reset();
        appHolder.reset();
    }

    const GameContext& ctx() { return context->context(); }
    World& world() { return app.world(); }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            world().Tick(kFrame);
        }
    }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // The amounts of the "collectReward" calls made so far.
    std::vector<std::string> RewardCalls() const {
        std::vector<std::string> amounts;
        for (const auto& r : backend.script.requests) {
            if (r.FunctionName == "collectReward" && r.FunctionParameter) {
                amounts.push_back(r.FunctionParameter->text);
            }
        }
        return amounts;
    }
    // The save file as the next start reads it.
    std::unique_ptr<PlayerSaveData> StoredSave() const {
        SaveFileWriter::Shared().Flush();
        std::ifstream in(folder / "saveData.gd", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::unique_ptr<PlayerSaveData> stored;
        SaveFileError error;
        EXPECT_TRUE(ReadSaveFile(bytes, stored, error)) << "no readable save file";
        return stored;
    }

    // Made first and destroyed before the context, whose sound output its world uses.
    std::unique_ptr<SdlApp> appHolder;
    SdlApp& app;
    GameBalance balance;
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    std::filesystem::path folder;
    backend::testing::FakeBackendClient backend;
    RecordingShareSheet share;
    std::unique_ptr<TestContext> context;
    std::unique_ptr<SdlScreenCapture> capture;
    std::vector<std::string> log;

private:
    Log::Sink sink_;
};

}  // namespace orvane
