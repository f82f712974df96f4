#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/media/NullAudioOutput.h"
#include "engine/platform/Preferences.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFixture.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

// A headless world with a game context of the test's own: a new game, a calculator over the
// fixture's balance (empty until the test fills it or loads the shipped one), the sound
// service on the recording output and the fixture's preferences. The session is the game's
// until a test puts in its own clock or items.
class ContextFixture : public SoundFixture {
protected:
    ContextFixture() { StartContext(); }
    // The world goes first: its components use the context to the end.
    ~ContextFixture() override { world.reset(); }

    const GameContext& context() const { return *context_; }
    GameSession& session() { return context_->session; }
    SoundManager& sound() const { return context_->sound; }
    // A world of its own, with the sound service started again.
    void NewWorld() {
        SoundFixture::NewWorld();
        StartContext();
    }

    GameBalance balance;
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    std::unique_ptr<ProjectCalculator> calc;

private:
    void StartContext() {
        calc = std::make_unique<ProjectCalculator>(
            balance.projectData, balance.phaseData, balance.timedBoostData, *save,
            [this](const std::string& itemId) { return context_->session.itemOwned(itemId); });
        SoundManager* sound = StartSound();
        // A second service would remove itself and leave the context pointing at nothing.
        EXPECT_EQ(SoundManager::Instance(), sound) << "another sound service is running";
        context_ =
            std::make_unique<GameContext>(GameContext{.balance = balance,
                                                      .saveData = *save,
                                                      .calculator = *calc,
                                                      .sound = *sound,
                                                      .preferences = prefs,
                                                      .assetRoot = ORVANE_SOURCE_DIR "/assets"});
    }

    std::unique_ptr<GameContext> context_;
};

// A game context for tests that bring their own world and player state, with either a
// balance (the screen tests on the shipped one: a calculator over it of its own) or a
// calculator of their own (over an empty balance, which only the builders read), or neither. The
// sound service runs in that world on a recording output; the preferences are the test's or ones
// that are never written. The world must go before it.
class TestContext {
public:
    // Without a balance: an empty one.
    TestContext(World& world, PlayerSaveData& save, Preferences* preferences = nullptr)
        : TestContext(world, emptyBalance_, save, preferences) {}
    TestContext(World& world, const GameBalance& balance, PlayerSaveData& save,
                Preferences* preferences = nullptr)
        : prefs_(UnsavedPrefs()) {
        ownCalc_ = std::make_unique<ProjectCalculator>(
            balance.projectData, balance.phaseData, balance.timedBoostData, save,
            [this](const std::string& itemId) { return context_->session.itemOwned(itemId); });
        Make(world, balance, save, *ownCalc_, preferences);
    }
    TestContext(World& world, PlayerSaveData& save, ProjectCalculator& calculator,
                Preferences* preferences = nullptr)
        : prefs_(UnsavedPrefs()) {
        Make(world, emptyBalance_, save, calculator, preferences);
    }
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    operator const GameContext&() const { return *context_; }
    GameContext& context() { return *context_; }

    NullAudioOutput out;

private:
    static std::filesystem::path UnsavedPrefs() {
        return std::filesystem::temp_directory_path() / "orvane_test_context_unsaved.txt";
    }
    void Make(World& world, const GameBalance& balance, PlayerSaveData& save,
              ProjectCalculator& calculator, Preferences* preferences) {
        Preferences& prefs = preferences != nullptr ? *preferences : prefs_;
        SoundManager* sound = world.CreateObject("SoundManager")
                                  ->AddComponent<SoundManager>(
                                      out, prefs, SFX::InFolder(ORVANE_SOURCE_DIR "/assets/audio"));
        EXPECT_EQ(SoundManager::Instance(), sound) << "another sound service is running";
        context_ =
            std::make_unique<GameContext>(GameContext{.balance = balance,
                                                      .saveData = save,
                                                      .calculator = calculator,
                                                      .sound = *sound,
                                                      .preferences = prefs,
                                                      .assetRoot = ORVANE_SOURCE_DIR "/assets"});
    }

    FilePreferences prefs_;
    GameBalance emptyBalance_;
    std::unique_ptr<ProjectCalculator> ownCalc_;
    std::unique_ptr<GameContext> context_;
};

}  // namespace orvane
