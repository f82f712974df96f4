#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "core/Log.h"
#include "game/context/ContextFixture.h"
#include "game/screens/shop/MyIAPManager.h"
#include "game/session/PlayfabUtils.h"
#include "platform/backend/FakeBackendClient_test.h"
#include "platform/store/DesktopTestStore.h"

namespace orvane {

// A game context with the desktop test store in a folder of the test's own (its shipped
// listings, a signing key, purchases the test answers), a backend the test answers, the wait
// overlay, and the log lines of the run.
class ShopFixture : public ContextFixture {
protected:
    ShopFixture() {
        dir = std::filesystem::temp_directory_path() /
              ("orvane-shop-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(
            std::filesystem::path(ORVANE_SOURCE_DIR) / "assets/data/test-store.json",
            dir / "test-store.json");
        std::string error;
        EXPECT_FALSE(store::DesktopTestStore::EnsureSigningKey(dir / "store", error).empty());
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(&client);
        previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : log).emplace_back(line);
        });
        OpenStore();
        shopContext = std::make_unique<GameContext>(context());
        shopContext->store = testStore.get();
    }
    ~ShopFixture() override {
        world.reset();
        PlayfabUtils::ResetForTests();
        Log::SetSink(std::move(previousSink));
        std::filesystem::remove_all(dir);
    }

    // The store as a new run of the game finds it: what was left pending is still there.
    void OpenStore() {
        testStore =
            std::make_unique<store::DesktopTestStore>(dir / "test-store.json", dir / "store");
        testStore->askPlayer = [this](const store::PurchasePrompt&, std::function<void(bool)> a) {
            if (answerSheet) {
                a(*answerSheet);
            } else {
                sheet = std::move(a);
            }
        };
        if (shopContext) {
            shopContext->store = testStore.get();
        }
    }
    void SetStoreSetting(const std::string& key, const std::string& value) {
        std::ifstream in(dir / "test-store.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        settings[key] = value;
        std::ofstream(dir / "test-store.json") << settings.dump();
    }

    // The manager's wait overlay, as a flag of the test's.
    void Watch(MyIAPManager& manager) {
        manager.showLoading = [this](const std::string& text) { overlayText = text; };
        manager.hideLoading = [this] { overlayText.clear(); };
    }
    bool OverlayShown() const { return overlayText == "Processing purchase..."; }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            testStore->Pump();
            world->Tick(1.0f / 60);
        }
    }

    static backend::GetUserInventoryResult Inventory(int32_t gems,
                                                     const std::vector<std::string>& ids = {}) {
        backend::GetUserInventoryResult result;
        result.VirtualCurrency["SC"] = gems;
        for (const std::string& id : ids) {
            backend::ItemInstance item;
            item.ItemId = id;
            item.ItemInstanceId = id + "-1";
            result.Inventory.push_back(item);
        }
        return result;
    }
    static backend::PlayFabError ErrorWith(backend::PlayFabErrorCode code) {
        return backend::PlayFabError::Local(code, 400, "BadRequest", "refused");
    }

    std::filesystem::path dir;
    backend::testing::FakeBackendClient client;
    std::unique_ptr<store::DesktopTestStore> testStore;
    std::unique_ptr<GameContext> shopContext;
    // The player's answer to the store's sheet: given at once when set, else held in sheet.
    std::optional<bool> answerSheet = true;
    std::function<void(bool)> sheet;
    std::string overlayText;
    std::vector<std::string> log, errors;
    Log::Sink previousSink;
};

}  // namespace orvane
