/*
 * Sets up a test bench for the disaster relief screen: real data files, a fresh save, a fake
 * backend and a scripted random source. The constructor wires the static PlayfabUtils hooks to
 * this fixture's members, and the destructor resets them. A test usually queues seeds, calls Open,
 * lets time go by with Pass, answers the backend with AnswerScript and reads the result through
 * the static helpers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/data/MyUtils.h"
#include "game/rules/DisasterRewards.h"
#include "game/screens/disasters/Disaster.h"
#include "game/screens/disasters/DisasterReliefOverlay.h"
#include "game/screens/disasters/DisasterReward.h"
#include "game/screens/disasters/DisasterScreens.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane::testing {

constexpr float kFrame = 1.0f / 60.0f;

// The relief screen as the game builds it, over the shipped balance and disaster file, a new
// game with a clock of its own, a backend that answers when the test says so and an engine
// random source that hands out the test's seeds.
class DisasterFixture : public ::testing::Test {
protected:
    DisasterFixture() {
        const auto error = LoadBalance(ORVANE_SOURCE_DIR "/assets/data", balance);
        EXPECT_FALSE(error) << error->message();
        std::string disasterError;
        EXPECT_TRUE(LoadDisasterRewardTables(ORVANE_SOURCE_DIR "/assets/data/disasters.json", data,
                                             disasterError))
            << disasterError;
        save->hasLoadedOnce = true;
        save->GetCurrentProject().StillActive();
        // Clears static state left by an earlier test, so it comes before the client and random
        // source are set.
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(&backend);
        // Records the bounds asked for, then hands out the queued seeds in order without fitting
        // them to those bounds. With nextSeeds {7, 9}, three draws return 7, 9 and then the
        // fallback 4711.
        PlayfabUtils::engineRandomRange = [this](int32_t low, int32_t highExclusive) {
            draws.emplace_back(low, highExclusive);
            const int32_t seed = nextSeeds.empty() ? 4711 : nextSeeds.front();
            if (!nextSeeds.empty()) {
                nextSeeds.erase(nextSeeds.begin());
            }
            return seed;
        };
        // This static would otherwise carry over between tests. At 0 it is below the card's save
        // threshold of 59, so starting a mission saves at once.
        PlayerSaveData::timeSinceLastSave = 0;
        context = std::make_unique<TestContext>(world, balance, *save);
        context->context().disasters = &data;
    }
    // The hooks hold a pointer to backend and a lambda that captures this, so they are reset
    // before the members are destroyed.
    ~DisasterFixture() override { PlayfabUtils::ResetForTests(); }

    // A login prompt of the test's own, to count.
    static ObjectTemplate LoginPrompt() {
        return ObjectTemplate("LoginPrompt", [](SceneObject&) {});
    }
    int LoginPrompts() const {
        int count = 0;
        for (size_t i = 0; i < world.rootCount(); ++i) {
            SceneObject* root = world.GetRoot(i);
            // A root already queued for destruction still sits in the world's list, so it is not
            // counted.
            count += root->name() == "LoginPrompt" && !root->destroyQueued() ? 1 : 0;
        }
        return count;
    }
    SceneObject* Root(const std::string& name) const {
        for (size_t i = 0; i < world.rootCount(); ++i) {
            SceneObject* root = world.GetRoot(i);
            if (root->name() == name && !root->destroyQueued()) {
                return root;
            }
        }
        return nullptr;
    }

    // Needs nextSeeds filled beforehand if the offers are to be predictable. The tick gives the
    // new overlay its first frame before a test looks at it.
    DisasterReliefOverlay* Open() {
        SceneObject* root =
            world.CreateFromTemplate(DisasterReliefOverlayTemplate(*context, LoginPrompt()));
        overlayRoot = MakeRef(root);
        world.Tick(kFrame);
        return root->GetComponent<DisasterReliefOverlay>();
    }
    void CloseOverlay() {
        if (SceneObject* root = overlayRoot.Get()) {
            world.Destroy(root);
        }
        // The frame lets a queued destruction take effect before the test goes on.
        world.Tick(kFrame);
    }
    // Time passes as the project screen's frames pass it: the calculator's step with the
    // player-wide timers, then a frame.
    void Pass(float seconds) {
        context->context().calculator.GetCurrencyEarnedAndReduceTimers(seconds, true);
        world.Tick(kFrame);
    }
    static std::string Text(const Ref<TextLabel>& label) {
        return label.Get() != nullptr ? label->text() : "<none>";
    }
    static bool Shown(const Ref<SceneObject>& object) {
        return object.Get() != nullptr && object->active();
    }
    // Parts such as buttons and labels have no active flag used here, so their owning object's is
    // read. A Ref to a SceneObject picks the plain overload above.
    template <class C>
    static bool Shown(const Ref<C>& part) {
        return part.Get() != nullptr && part->object().active();
    }
    // The reward lines of a card, in order: "<icon>|<text>".
    static std::vector<std::string> Lines(const Disaster& card) {
        std::vector<std::string> lines;
        SceneObject* container = card.rewardContainer.Get();
        // A card without a container yields an empty list, and children without a DisasterReward
        // are skipped.
        for (size_t i = 0; container != nullptr && i < container->childCount(); ++i) {
            if (auto* line = container->GetChild(i)->GetComponent<DisasterReward>()) {
                lines.push_back(line->icon->sprite + "|" + line->text_Description->text());
            }
        }
        return lines;
    }
    // Answers the script call with the given JSON text as its function result, so the text decides
    // whether the card sees success. The tick then lets the screen react.
    void AnswerScript(const std::string& functionResult) {
        backend::ExecuteCloudScriptResult result;
        result.FunctionName = "collectDisasterRewardsNew";
        result.FunctionResult = backend::JsonText{functionResult};
        backend.script.Succeed(result);
        world.Tick(kFrame);
    }

    GameBalance balance;
    DisasterData data;
    // The save's clock reads this on each call, so a test moves the time by assigning to it. It is
    // declared before save so that it is set by the time NewGame receives the clock.
    DateTime now = DateTime::FromFileTimeUtc(133'000'000'000'000'000);
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame([this] { return now; });
    backend::testing::FakeBackendClient backend;
    std::vector<int32_t> nextSeeds;
    // The low and exclusive high bound of each draw, in order, for tests to check.
    std::vector<std::pair<int32_t, int32_t>> draws;
    LogCapture log;
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    Ref<SceneObject> overlayRoot;
};

}  // namespace orvane::testing
