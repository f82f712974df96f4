/*
 * Drives the backups menu through the real settings screen and checks the rows, the confirmation
 * and the export. The fixture's constructor makes a save and its backup before a test opens the
 * menu, so a test that needs other backups or later progress must set them up before OpenBackups.
 * Objects are then found by their path under the overlay, which ties these tests to the names
 * AddRow gives its parts.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/MyUtils.h"
#include "game/screens/settings/BackupsMenu.h"
#include "game/screens/settings/SettingsFixture_test.h"
#include "game/state/SaveBackups.h"
#include "game/state/SaveFileWriter.h"

namespace orvane {
namespace {

const std::string kMenu = "Panel/Scroll/Content/Menus/BackupsMenu/";
// Built from kMenu, so it must stay below it: constants in one file are initialised in the order
// they are written.
const std::string kRows = kMenu + "Scroll/Content/";

// A loaded game at phase 4 of project 1, saved once, so one backup exists.
class BackupsMenuTest : public SettingsFixture {
protected:
    BackupsMenuTest() {
        save->SetPersistentDataPath(folder_.string());
        save->SetLoadScene([this](const std::string& scene) { scenesLoaded.push_back(scene); });
        save->data.versionNumber = Globals::versionNumber;
        save->hasLoadedOnce = true;
        // Levels phases[0] to phases[3], which the menu counts from 1 and shows as "Phase 4".
        for (int p = 0; p < 4; ++p) {
            save->GetProject(1).phases[static_cast<size_t>(p)].level = 1;
        }
        save->data.SetCurrentProjectCurrency(1500);
        save->SaveUserData();
        // Waits for the shared writer, so that the save is on disk before a test looks for its
        // backup.
        SaveFileWriter::Shared().Flush();
    }

    // A missing object or label gives a text with the path in it, so a failed comparison names
    // what was not found instead of crashing.
    std::string Text(const std::string& path) {
        SceneObject* o = overlay->Find(path);
        TextLabel* label = o != nullptr ? o->GetComponent<TextLabel>() : nullptr;
        return label != nullptr ? label->text() : "<no label at " + path + ">";
    }
    void OpenBackups() {
        OpenSettings();
        Press("Panel/Scroll/Content/Menus/MainMenu/button_Backups");
        Ticks(30);
    }

    std::vector<std::string> scenesLoaded;
};

TEST_F(BackupsMenuTest, ListsTheBackupAndRestoresItAfterTheConfirmation) {
    // Changed in memory only and not saved, so the backup still holds level 0 here; the restore is
    // proved by 3 going back to 0.
    save->GetProject(1).phases[9].level = 3;  // progress after the backup
    OpenBackups();
    // Without authored projects the project is named by its number.
    EXPECT_EQ(Text(kRows + "Row1/text_Progress"),
              "Project 1 \xC2\xB7 Phase 4 \xC2\xB7 " + MyUtils::FormatCurrency(1500));
    EXPECT_NE(Text(kRows + "Row1/text_Time").find("autosave"), std::string::npos);

    // Cancel changes nothing; the second time the restore goes through.
    Press(kRows + "Row1/button_Restore");
    ASSERT_NE(overlay->Find("RestoreBackupOverlay"), nullptr);
    Press("RestoreBackupOverlay/Card/button_Cancel");
    Ticks(2);
    EXPECT_EQ(save->GetProject(1).phases[9].level, 3);
    EXPECT_TRUE(scenesLoaded.empty());
    Press(kRows + "Row1/button_Restore");
    Press("RestoreBackupOverlay/Card/button_Restore");
    // The exact list shows that the scene was loaded once, by the confirmed restore and not by the
    // cancelled one.
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"MainGame"});
    EXPECT_EQ(save->GetProject(1).phases[9].level, 0);
    EXPECT_EQ(save->GetProject(1).phases[3].level, 1);
}

// A backup that does not read as a save has a look of its own, told by more than colour: a
// muted card, a warning sign, its reason in words and no restore to press.
TEST_F(BackupsMenuTest, AnUnreadableBackupReadsDifferentlyAndOffersNoRestore) {
    SaveBackups& backups = *save->Backups();
    // Ten minutes after the fixture's backup, so with the newest first the garbage becomes Row1
    // and the good backup Row2.
    const DateTime later = backups.List().at(0).time.AddSeconds(600);
    const std::vector<uint8_t> garbage = {0, 1, 2, 3};
    std::string error;
    ASSERT_TRUE(backups.Keep(garbage, later, BackupReason::BeforeImport, error)) << error;
    OpenBackups();
    struct Case {
        const char* row;
        bool readable;
    };
    // Kept outside the loop, because the two colours can be compared only after both rows have
    // been visited.
    Color cards[2];
    const Case cases[] = {{"Row1", false}, {"Row2", true}};
    for (size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        const std::string row = kRows + c.row;
        ASSERT_NE(overlay->Find(row), nullptr) << c.row;
        EXPECT_EQ(overlay->Find(row + "/image_Warning") != nullptr, !c.readable) << c.row;
        EXPECT_EQ(overlay->Find(row + "/button_Restore") != nullptr, c.readable) << c.row;
        // Comparing the equality with !c.readable checks both ways: the bad row must say this and
        // the good row must not.
        EXPECT_EQ(Text(row + "/text_Progress") == "This backup cannot be read.", !c.readable)
            << c.row;
        cards[i] = overlay->Find(row)->GetComponent<Image>()->color;
    }
    EXPECT_NE(cards[0], cards[1]) << "the unreadable card is muted";
}

TEST_F(BackupsMenuTest, ExportWritesAFileThatImportOffers) {
    OpenBackups();
    Press(kMenu + "Actions/Left/button_Export");
    const std::vector<std::string> files = save->ImportableFiles();
    // An assertion that stops the test, since files[0] is read below.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Text(kMenu + "text_Status"),
              "Exported as " + files[0] + " in " + save->ExportFolder());
    Press(kMenu + "Actions/Right/button_Import");
    Ticks(30);
    EXPECT_EQ(Text(kRows + "Row1/text_Time"), files[0]);
    // The phase can come only from reading the exported file back, so this checks its content as
    // well as its name.
    EXPECT_NE(Text(kRows + "Row1/text_Progress").find("Phase 4"), std::string::npos);
    EXPECT_EQ(Text(kMenu + "Actions/Right/button_Import/Face/text_Caption"), "Backups");
}

}  // namespace
}  // namespace orvane
