/*
 * Runs a load on a damaged and on a readable local save and counts the message boxes that result.
 * Each test registers its own "MainGame" scene holding the notice component, because the fixture
 * lets the load finish by opening that scene. The ticks afterwards apply the scene change and give
 * the component its frames.
 */
#include "game/screens/startup/SaveNotice.h"

#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "game/kit/ErrorPopup.h"
#include "game/screens/startup/StartupFixture_test.h"

namespace orvane::testing {
namespace {

class SaveNoticeTest : public StartupFixture {
protected:
    // Collects at most one box per root object, looking on the root first and then below it. Roots
    // already queued for destruction are skipped, so a box just closed does not count.
    std::vector<ErrorPopup*> Boxes() {
        std::vector<ErrorPopup*> boxes;
        for (size_t i = 0; i < world.rootCount(); ++i) {
            SceneObject* root = world.GetRoot(i);
            if (root->destroyQueuedInHierarchy()) {
                continue;
            }
            auto* box = root->GetComponent<ErrorPopup>();
            if (box == nullptr) {
                box = root->FindComponentBelow<ErrorPopup>(true);
            }
            if (box != nullptr) {
                boxes.push_back(box);
            }
        }
        return boxes;
    }
};

TEST_F(SaveNoticeTest, DamagedSaveIsToldOnceOnTheProjectScreen) {
    std::ofstream(dataDir / "saveData.gd", std::ios::binary) << "not a save";
    // Must be registered before LoadUserData, which asks for this scene by name.
    world.RegisterScene("MainGame", [this](World& w) {
        auto* notice = w.CreateObject("SaveNotice")->AddComponent<SaveNoticeDisplay>(save.get());
        notice->errorMessagePrefab = ErrorPopupTemplate();
    });
    save->LoadUserData();
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "ERROR LOADING LOCAL DATA",
                                "Local save: malformed at byte 0: the stream does not start with "
                                "a header"}));
    // The two errors were expected; left in the log they would fail the fixture's TearDown.
    log.Clear();
    // More frames than the box needs to appear, so a notice shown repeatedly would give more than
    // one box.
    for (int i = 0; i < 5; ++i) {
        world.Tick(0.01f);
    }
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->text_ErrorMessage->text(),
              "Your save file could not be read. A copy was kept as saveData.gd.unreadable; the "
              "game goes on from the newest copy it could read. Earlier backups can be restored "
              "in Settings, under Backups.");
    // OK closes it, and a screen started again shows nothing more.
    boxes[0]->button_OK->onClick.Emit();
    // The new scene brings a new component reading the same player state, so an empty result shows
    // that the notice was used up there and not merely remembered by the old component.
    world.LoadScene("MainGame");
    for (int i = 0; i < 5; ++i) {
        world.Tick(0.01f);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveNoticeTest, ReadableSaveShowsNoBox) {
    save->hasLoadedOnce = true;
    save->SaveUserData();
    // Waits for the writer, so that the load below finds the finished file.
    SaveFileWriter::Shared().Flush();
    world.RegisterScene("MainGame", [this](World& w) {
        auto* notice = w.CreateObject("SaveNotice")->AddComponent<SaveNoticeDisplay>(save.get());
        notice->errorMessagePrefab = ErrorPopupTemplate();
    });
    save->LoadUserData();
    for (int i = 0; i < 5; ++i) {
        world.Tick(0.01f);
    }
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace orvane::testing
