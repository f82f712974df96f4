#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/kit/Loading.h"
#include "game/kit/LoadingOverlay.h"
#include "game/screens/settings/DeleteSaveOverlay.h"
#include "game/screens/settings/SettingsFixture_test.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane {
namespace {

const std::string kDelete = "Panel/Scroll/Content/Menus/MainMenu/button_DeleteSave";
const std::string kFirstWarning =
    "Delete your saved game? Every project and all your KelmoCoin will be gone, and you start "
    "again from the beginning. Your KelmoGems, items and settings are kept.";

// A game well under way, loaded and saved once, with settings and played conversations; the
// backend holds gems and an item of the player's.
class DeleteSaveTest : public SettingsFixture {
protected:
    DeleteSaveTest() {
        save->SetPersistentDataPath(folder_.string());
        save->SetLoadScene([this](const std::string& scene) { scenesLoaded.push_back(scene); });
        save->hasLoadedOnce = true;
        ProjectSaveData& project = save->GetProject(1);
        project.phases[0].level = 120;
        project.phases[1].level = 40;
        save->GetProject(2).isPurchased = true;
        save->data.currentProject = 2;
        save->data.currencyTotals = {5e9, 2e6};
        save->data.unclaimedGems = 3;
        save->data.activeDisaster = DisasterSaveData(77, 600);
        save->StartBoost(0, 3600, false);
        for (int n = 0; n < 15; ++n) {
            prefs.SetInt("Conversation" + std::to_string(n), 1);
        }
        prefs.SetInt("Music", 0);
        prefs.SetInt("SFX", 1);
        prefs.SetInt("Graphics", 2);
        prefs.Save();

        PlayfabUtils::SetClient(&backend);
        PlayfabUtils::superCurrency = 250;
        backend::ItemInstance item;
        item.ItemId = "DoubleUp";
        item.ItemInstanceId = "d1";
        PlayfabUtils::inventory = std::vector<backend::ItemInstance>{item};
        // The wait overlay, as the game's start-up provides it.
        if (Loading* loading = Loading::Instance()) {
            loading->loadingOverlayPrefab = ObjectTemplate(
                "LoadingOverlay", [](SceneObject& root) { root.AddComponent<LoadingOverlay>(); });
        }
    }
    ~DeleteSaveTest() override {
        world.reset();
        PlayfabUtils::SetClient(nullptr);
    }

    SceneObject* Confirmation() { return overlay->Find("DeleteSaveOverlay"); }

    // The local file as the next start would read it.
    std::unique_ptr<PlayerSaveData> SavedFile() {
        SaveFileWriter::Shared().Flush();
        std::ifstream in(save->FilePath(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::unique_ptr<PlayerSaveData> read;
        SaveFileError error;
        EXPECT_TRUE(ReadSaveFile(bytes, read, error)) << save->FilePath();
        return read;
    }

    backend::testing::FakeBackendClient backend;
    std::vector<std::string> scenesLoaded;
};

// Cancel after the first warning removes the confirmation; opening it again starts over.
TEST_F(DeleteSaveTest, CancellingKeepsEverythingAndTheNextConfirmationStartsOver) {
    OpenSettings();
    Press(kDelete);
    ASSERT_NE(Confirmation(), nullptr);
    auto* confirmation = Confirmation()->GetComponent<DeleteSaveOverlay>();
    EXPECT_EQ(confirmation->mainText->text(), kFirstWarning);
    EXPECT_EQ(confirmation->deleteText->text(), "Delete");

    Press("Card/button_Delete", Confirmation());
    EXPECT_EQ(confirmation->presses, 1);
    EXPECT_EQ(confirmation->mainText->text(),
              "Are you sure you're sure? There's no going back from this!");
    EXPECT_EQ(confirmation->deleteText->text(), "I'm sure! Delete everything.");
    EXPECT_EQ(save->GetProject(1).phases[0].level, 120) << "the first press deletes nothing";

    Press("Card/button_Cancel", Confirmation());
    Ticks(1);
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_FALSE(log.Contains("DELETE SAVE"));
    EXPECT_EQ(save->data.currencyTotals[0], 5e9);

    Press(kDelete);
    confirmation = Confirmation()->GetComponent<DeleteSaveOverlay>();
    EXPECT_EQ(confirmation->presses, 0);
    EXPECT_EQ(confirmation->mainText->text(), kFirstWarning);
    EXPECT_EQ(confirmation->deleteText->text(), "Delete");
}

// The second press installs a new game and writes it at once, locally and to the backend:
// a game stopped right after cannot load the old progress. What the backend holds of the
// player's own (gems, items) and the settings stay; every conversation plays again.
TEST_F(DeleteSaveTest, TheSecondPressDeletesTheProgressAndWritesTheNewGameAtOnce) {
    PlayfabUtils::SetLoggedIn(true);
    save->SaveUserData();
    ASSERT_EQ(SavedFile()->data.currencyTotals.size(), 2u);
    backend.update.requests.clear();

    OpenSettings();
    Press(kDelete);
    Press("Card/button_Delete", Confirmation());
    const DateTime before = save->Now();
    Press("Card/button_Delete", Confirmation());
    Ticks(1);
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_TRUE(log.Contains("DELETE SAVE"));

    // The new game in memory: project 1 current, its first phase at level 1, nothing else.
    EXPECT_EQ(save->data.versionNumber, Globals::versionNumber);
    EXPECT_EQ(save->data.currentProject, 1);
    EXPECT_EQ(save->data.unclaimedGems, 0);
    EXPECT_FALSE(save->data.disasterIsActive());
    EXPECT_TRUE(save->data.activeBoosts.empty());
    EXPECT_GE(save->data.lastPrestigeDate.value, JsonDateTime::From(before).value);
    ASSERT_EQ(scenesLoaded, std::vector<std::string>{"MainGame"});

    // Already on disk, and already sent: both keys of the new state.
    const std::unique_ptr<PlayerSaveData> file = SavedFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->data.currentProject, 1);
    EXPECT_EQ(file->data.unclaimedGems, 0);
    EXPECT_EQ(file->data.lastPrestigeDate.value, save->data.lastPrestigeDate.value);
    ASSERT_TRUE(file->projects.has_value());
    ASSERT_EQ(file->projects->size(), 1u);
    EXPECT_EQ(file->projects->front().phases[0].level, 1);
    // The deleted progress is kept beside the save, never simply written over.
    EXPECT_TRUE(std::filesystem::exists(save->FilePath() + ".deleted"));
    ASSERT_EQ(backend.update.requests.size(), 1u);
    const auto& sent = *backend.update.requests[0].Data;
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent.contains("globalData") && sent.contains("project1"));

    // Untouched: the backend's gems and items (no grant, purchase or consume was asked for),
    // and the settings; the conversations are reset, stored at once.
    EXPECT_EQ(PlayfabUtils::superCurrency, 250);
    ASSERT_TRUE(PlayfabUtils::inventory.has_value());
    EXPECT_EQ(PlayfabUtils::inventory->size(), 1u);
    EXPECT_TRUE(backend.script.requests.empty());
    EXPECT_TRUE(backend.purchase.requests.empty());
    EXPECT_TRUE(backend.consume.requests.empty());
    const FilePreferences stored = StoredPrefs();
    EXPECT_EQ(stored.GetInt("Music", -1), 0);
    EXPECT_EQ(stored.GetInt("SFX", -1), 1);
    EXPECT_EQ(stored.GetInt("Graphics", -1), 2);
    for (int n = 0; n < 15; ++n) {
        EXPECT_EQ(stored.GetInt("Conversation" + std::to_string(n), -1), 0) << n;
    }
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// Offline the new game is written to the local file alone, just as promptly.
TEST_F(DeleteSaveTest, OfflineTheDeletionIsWrittenLocally) {
    PlayfabUtils::SetClient(nullptr);
    PlayfabUtils::SetLoggedIn(false);
    OpenSettings();
    Press(kDelete);
    Press("Card/button_Delete", Confirmation());
    Press("Card/button_Delete", Confirmation());
    const std::unique_ptr<PlayerSaveData> file = SavedFile();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->data.currencyTotals.empty() || file->data.currencyTotals[0] == 0);
    EXPECT_EQ(file->data.currentProject, 1);
    EXPECT_TRUE(backend.update.requests.empty());
}

}  // namespace
}  // namespace orvane
