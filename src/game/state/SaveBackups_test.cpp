/*
 * Checks the backup rules at two levels. The first tests pass made-up entries to the static naming
 * and rotation functions, so they touch no disk. The rest drive a real PlayerSaveData over a
 * temporary folder, with a fake backend and a clock that moves only when a test sets `now`. Saves
 * go through the shared SaveFileWriter, so a test flushes it after SaveUserData and before it
 * looks at the files. A cloud load takes two steps: LoadUserData asks, and the merge happens once
 * the test hands the fake backend its answer.
 */
#include "game/state/SaveBackups.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"
#include "game/state/SaveJson.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using backend::testing::FakeBackendClient;

// 2026-12-23 10:00:00 UTC.
const DateTime kTen = DateTime::FromTicks(DateTime::kUnixEpochTicks + 1'798'020'000LL * 10'000'000);

// Fractions and negative values both work: 0.5 is 10:00:30 on the base day, and -24 * 60 is 10:00
// the day before.
DateTime Minutes(double minutes) {
    return kTen.AddSeconds(minutes * 60);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream is a temporary, so it is closed, and the bytes
// written out, by the end of the statement.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST(SaveBackupsRules, NamesSortByTimeAndOnlyOursParse) {
    const std::string name = SaveBackups::FileName(Minutes(0.5), BackupReason::BeforeCloudCopy);
    EXPECT_EQ(name, "save-20261223-100030-000-cloud.gd");
    const auto entry = SaveBackups::Parse(name);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->time, Minutes(0.5));
    EXPECT_EQ(entry->reason, BackupReason::BeforeCloudCopy);
    // The two times lie on either side of 11:00, so the names compare as 105900 against 110100.
    // Plain string order has to follow time across the hour.
    EXPECT_LT(SaveBackups::FileName(Minutes(59), BackupReason::Automatic),
              SaveBackups::FileName(Minutes(61), BackupReason::Automatic));
    // Each name breaks one part of the pattern: an unknown reason word, month 13, a leading path,
    // a trailing ".tmp", a seven-digit time, the live save's own name, and no name at all.
    for (const char* foreign :
         {"save-20261223-100030-000-other.gd", "save-20261323-100030-000-auto.gd",
          "../save-20261223-100030-000-auto.gd", "save-20261223-100030-000-auto.gd.tmp",
          "save-20261223-1000300-000-auto.gd", "saveData.gd", ""}) {
        EXPECT_FALSE(SaveBackups::Parse(foreign)) << foreign;
    }
}

// Each case lists copies by minutes from the base time and the indexes that must survive. In the
// third case, the copies at -3 days and ten minutes later share a calendar day, so only the later
// one (index 1) stays. The copy of the day before and the five recent ones stay too, giving 1 to
// 7.
TEST(SaveBackupsRules, RotationKeepsRecentSavesAndOnePerDay) {
    using R = BackupReason;
    struct Taken {
        double minutes;
        R reason;
    };
    const double day = 24 * 60;
    const struct {
        const char* name;
        std::vector<Taken> taken;
        double nowMinutes;
        std::vector<int> kept;  // indexes into taken
    } cases[] = {
        {"a few saves are all kept", {{0, R::Automatic}, {10, R::Automatic}}, 10, {0, 1}},
        {"only the last five of one day",
         {{0, R::Automatic},
          {10, R::Automatic},
          {20, R::Automatic},
          {30, R::Automatic},
          {40, R::Automatic},
          {50, R::Automatic},
          {60, R::Automatic}},
         60,
         {2, 3, 4, 5, 6}},
        {"the newest of each earlier day stays for a week",
         {{-3 * day, R::Automatic},
          {-3 * day + 10, R::Automatic},
          {-day, R::Automatic},
          {0, R::Automatic},
          {10, R::Automatic},
          {20, R::Automatic},
          {30, R::Automatic},
          {40, R::Automatic}},
         40,
         {1, 2, 3, 4, 5, 6, 7}},
        {"older than a week goes once five newer saves exist",
         {{-8 * day, R::Automatic},
          {-6 * day, R::Automatic},
          {0, R::Automatic},
          {10, R::Automatic},
          {20, R::Automatic},
          {30, R::Automatic},
          {40, R::Automatic}},
         40,
         {1, 2, 3, 4, 5, 6}},
        {"labelled copies are counted apart from saves",
         {{0, R::BeforeCloudCopy},
          {1, R::Automatic},
          {2, R::Automatic},
          {3, R::Automatic},
          {4, R::Automatic},
          {5, R::Automatic},
          {6, R::Automatic}},
         6,
         {0, 2, 3, 4, 5, 6}},
        {"the newest stays even when the clock went back", {{-10 * day, R::Automatic}}, 0, {0}},
    };
    for (const auto& c : cases) {
        std::vector<SaveBackups::Entry> entries;
        for (const Taken& t : c.taken) {
            const DateTime time = Minutes(t.minutes);
            // At 100 bytes each and at most eight to a case, the entries stay far below the file
            // and size caps, so only the recent, daily and labelled rules decide.
            entries.push_back({SaveBackups::FileName(time, t.reason), time, t.reason, 100});
        }
        std::vector<std::string> expected;
        for (int i : c.kept) {
            expected.push_back(entries[static_cast<size_t>(i)].fileName);
        }
        std::vector<std::string> kept = SaveBackups::ChooseKept(entries, Minutes(c.nowMinutes), "");
        // Both lists are sorted because the test asks only which names are kept, not in what order
        // they are returned.
        std::sort(kept.begin(), kept.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(kept, expected) << c.name;
    }
}

TEST(SaveBackupsRules, CapsDropTheOldestButNeverTheNewestOrTheProtected) {
    std::vector<SaveBackups::Entry> entries;
    for (int i = 0; i < 40; ++i) {
        // Steps of 240 minutes, so the last of the 40 entries is 39 * 4 = 156 hours old, or six
        // and a half days. Age alone does not put it outside the seven-day window.
        const DateTime time = Minutes(-i * 24 * 60 / 6.0);  // six a day, labelled
        // A third of the total cap each, rounded down, so three entries fit and a fourth goes
        // over. The sizes are only numbers here, since no files are made.
        entries.push_back({SaveBackups::FileName(time, BackupReason::BeforeCloudCopy), time,
                           BackupReason::BeforeCloudCopy, SaveBackups::kMaxTotalBytes / 3});
    }
    // The oldest entry is the first that the caps would drop, so its survival can only come from
    // being protected.
    const std::string old = entries.back().fileName;
    const auto kept = SaveBackups::ChooseKept(entries, Minutes(0), old);
    EXPECT_LE(kept.size(), 4u);  // three within the size cap, plus the protected one
    EXPECT_NE(std::find(kept.begin(), kept.end(), entries.front().fileName), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), old), kept.end());
}

// Gives each test its own data folder and a loaded game in `save`: project 2, levels up to phase
// 3, 500 coins, last active at the base time.
class BackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayfabUtils::ResetForTests();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/orvane-backups-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        // Comes after `folder` is set, because Played points the new record at that folder.
        save = Played(3, kTen);
    }
    void TearDown() override {
        // Finishes queued writes first, so that none lands in the folder while or after it is
        // removed.
        SaveFileWriter::Shared().Flush();
        // Runs while `backend` still exists, since some tests hand PlayfabUtils its address.
        PlayfabUtils::ResetForTests();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // A loaded game on project 2 at phase `phase` with `money` coins.
    std::unique_ptr<PlayerSaveData> Played(int32_t phase, DateTime lastActive, double money = 500) {
        // The clock reads the member on every call, so changing `now` also moves time for records
        // made earlier. The lambdas hold `this`, so a record must not outlive the fixture.
        auto record = PlayerSaveData::NewGame([this] { return now; });
        record->SetPersistentDataPath(folder.string());
        record->SetLoadScene([this](const std::string& scene) { scenes.push_back(scene); });
        // A restore or import refuses a save from a version the game would wipe, so the record
        // needs the current one. The import test sets 0 to get that refusal.
        record->data.versionNumber = Globals::versionNumber;
        record->hasLoadedOnce = true;
        record->data.currentProject = 2;
        ProjectSaveData& project = record->GetProject(2);
        project.isPurchased = true;
        // Fills every phase from 1 up, so a summary reports `phase` as the current one. Higher
        // phases stay at level 0, which later tests use to tell one copy's progress from
        // another's.
        for (int32_t p = 1; p <= phase; ++p) {
            project.GetPhaseSaveData(p).level = 1;
        }
        record->data.SetCurrentProjectCurrency(money);
        // The cloud tests pass a later time here to make one copy newer than the other.
        record->data.lastActiveTimes.assign(2, JsonDateTime::From(lastActive));
        return record;
    }
    fs::path SavePath() const { return folder / "saveData.gd"; }
    std::vector<BackupSummary> List() const { return save->Backups()->List(); }

    DateTime now = kTen;
    fs::path folder;
    std::unique_ptr<PlayerSaveData> save;
    // Scene names asked for by a record, collected in order instead of being loaded.
    std::vector<std::string> scenes;
    FakeBackendClient backend;
};

TEST_F(BackupsTest, SavesAreCopiedSpacedAndACorruptCopyIsListedUnreadable) {
    // The spacing counts from the last copy, not from the last save. Minute 6 is only four minutes
    // after the save at minute 2, but six after the copy at minute 0, so it is due.
    for (double minutes : {0.0, 1.0, 2.0, 6.0}) {
        now = Minutes(minutes);
        save->SaveUserData();
        SaveFileWriter::Shared().Flush();
    }
    std::vector<BackupSummary> list = List();
    ASSERT_EQ(list.size(), 2u);  // the saves at 1 and 2 minutes were too close
    EXPECT_EQ(list[0].time, Minutes(6));
    EXPECT_EQ(list[1].time, Minutes(0));
    EXPECT_TRUE(list[0].readable);
    EXPECT_EQ(list[0].currentProject, 2);
    EXPECT_EQ(list[0].currentPhase, 3);
    EXPECT_DOUBLE_EQ(list[0].money, 500);
    EXPECT_EQ(FileBytes(save->Backups()->folder() / list[0].fileName), FileBytes(SavePath()));
    // Finding nothing but ".gd" files shows that each finished copy was renamed and left no
    // temporary file.
    for (const auto& file : fs::directory_iterator(save->Backups()->folder())) {
        EXPECT_EQ(file.path().extension(), ".gd") << file.path();
    }

    // The damaged file keeps its valid name, so it must stay in the list as unreadable. The text
    // file beside it has no backup name and must not appear, which keeps the count at two.
    WriteBytes(save->Backups()->folder() / list[1].fileName, {0, 1, 2, 3});
    WriteBytes(save->Backups()->folder() / "notes.txt", {'h', 'i'});
    list = List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[1].readable);
    std::string error;
    EXPECT_FALSE(save->RestoreBackup(list[1].fileName, error));
    EXPECT_EQ(error, "This backup cannot be read.");
    // This path leads from the backups folder to the real save, which exists and reads well, so it
    // has to be refused for its name.
    EXPECT_FALSE(save->RestoreBackup("../saveData.gd", error));
}

// A copy cut short between writing and renaming leaves its temporary file; the store clears
// those of its own naming when it opens and leaves every other file where it is.
TEST_F(BackupsTest, OpeningTheStoreRemovesOnlyOurUnfinishedCopies) {
    const fs::path backups = folder / "backups";
    fs::create_directories(backups);
    const std::string ours = SaveBackups::FileName(Minutes(1), BackupReason::Automatic);
    struct Case {
        std::string name;
        bool removed;
    };
    // The name alone decides, as every file holds the same three bytes. With one ".tmp" taken off,
    // the rest must be a full backup name, so a doubled ".tmp.tmp" stays.
    const std::vector<Case> cases = {
        {ours + ".tmp", true},
        {SaveBackups::FileName(Minutes(2), BackupReason::BeforeImport) + ".tmp", true},
        {ours, false},
        {"notes.tmp", false},
        {"save-20261223-100030-000-other.gd.tmp", false},
        {"saveData.gd.tmp", false},
        {ours + ".tmp.tmp", false},
    };
    for (const Case& c : cases) {
        WriteBytes(backups / c.name, {1, 2, 3});
    }
    // A link and a folder with our naming are not files we wrote.
    const std::string linked = SaveBackups::FileName(Minutes(3), BackupReason::Automatic) + ".tmp";
    fs::create_symlink(folder / "saveData.gd", backups / linked);
    const std::string folderName =
        SaveBackups::FileName(Minutes(4), BackupReason::Automatic) + ".tmp";
    fs::create_directory(backups / folderName);

    // Setting the path again opens the store anew and runs the cleanup. The opening in SetUp came
    // before these files existed.
    save->SetPersistentDataPath(folder.string());
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(backups / c.name), !c.removed) << c.name;
    }
    // Looks at the link itself, so the check does not depend on whether its target exists.
    EXPECT_TRUE(fs::is_symlink(backups / linked));
    EXPECT_TRUE(fs::is_directory(backups / folderName));
    EXPECT_EQ(save->Backups()->RemoveStaleTemporaries(), 0u) << "nothing left to clear";
}

TEST_F(BackupsTest, CloudCopyAndWipeAreBackedUpFirst) {
    save->SaveUserData();
    SaveFileWriter::Shared().Flush();
    // Clears the automatic copy made by the save above, so that the list later holds only what the
    // cloud load adds.
    fs::remove_all(save->Backups()->folder());
    const std::vector<uint8_t> local = FileBytes(SavePath());

    // The backend's copy is newer and different: the local file is kept before it goes.
    auto online = Played(9, Minutes(30), 9000);
    backend::GetUserDataResult result;
    result.Data["globalData"].Value = GlobalDataToJson(online->data);
    result.Data["project1"].Value = ProjectToJson(online->GetProject(1));
    result.Data["project2"].Value = ProjectToJson(online->GetProject(2));
    PlayfabUtils::SetClient(&backend);
    now = Minutes(40);
    save->LoadUserData();
    // The merge runs inside this call. The online copy was last active 30 minutes after the local
    // one, so it wins and its phase 9 appears.
    backend.userData.Succeed(result);
    EXPECT_EQ(save->GetCurrentProject().GetPhaseSaveData(9).level, 1);
    std::vector<BackupSummary> list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].reason, BackupReason::BeforeCloudCopy);
    // Phase 3 is the local progress before the merge, so the copy was taken before the replacement
    // and not after it.
    EXPECT_EQ(list[0].currentPhase, 3);
    EXPECT_EQ(FileBytes(save->Backups()->folder() / list[0].fileName), local);

    // The same copy on both sides replaces nothing and is not copied again.
    save->SaveUserData();
    SaveFileWriter::Shared().Flush();
    fs::remove_all(save->Backups()->folder());
    save->LoadUserData();
    // Built from the record as it stands after loading, so both sides match. The project entries
    // are still those taken over in the first merge.
    result.Data["globalData"].Value = GlobalDataToJson(save->data);
    backend.userData.Succeed(result);
    EXPECT_TRUE(List().empty());

    // A deletion: the progress it replaces is in the backups.
    now = Minutes(50);
    save->ReplaceData(PlayerSaveDataToSave{}, {});
    list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].reason, BackupReason::BeforeDelete);
    // Phase 9 is the progress taken from the cloud, which was the current save when the deletion
    // replaced it.
    EXPECT_EQ(list[0].currentPhase, 9);
}

TEST_F(BackupsTest, RestoredBackupWinsTheNextMerge) {
    save->SaveUserData();
    SaveFileWriter::Shared().Flush();
    const std::string backup = List().at(0).fileName;

    // Later progress, also on the backend, then the restore of the older backup.
    now = Minutes(30);
    save->GetCurrentProject().GetPhaseSaveData(8).level = 4;
    save->GetCurrentProject().StillActive();
    auto laterOnline = Played(8, Minutes(30), 7000);
    PlayfabUtils::SetClient(&backend);
    save->SaveUserData();
    SaveFileWriter::Shared().Flush();
    now = Minutes(31);
    // Forgets earlier scene requests, so the check below sees only the one the restore makes.
    scenes.clear();
    std::string error;
    ASSERT_TRUE(save->RestoreBackup(backup, error)) << error;
    EXPECT_EQ(scenes, std::vector<std::string>{"MainGame"});
    EXPECT_EQ(save->GetCurrentProject().GetPhaseSaveData(8).level, 0);
    // The restore can itself be undone: the progress with phase 8, which it replaced, is now the
    // newest backup.
    EXPECT_EQ(List().at(0).reason, BackupReason::BeforeRestore);
    EXPECT_EQ(List().at(0).currentPhase, 8);

    // The next start: the backend still holds the later progress, the restored copy is newer.
    backend::GetUserDataResult result;
    result.Data["globalData"].Value = GlobalDataToJson(laterOnline->data);
    result.Data["project2"].Value = ProjectToJson(laterOnline->GetProject(2));
    // A fresh record over the same folder stands for the next start, so it knows only what the
    // restore left on disk.
    auto next = PlayerSaveData::NewGame([this] { return now; });
    next->SetPersistentDataPath(folder.string());
    now = Minutes(32);
    next->LoadUserData();
    backend.userData.Succeed(result);
    EXPECT_EQ(next->data.currentProject, 2);
    EXPECT_EQ(next->GetProject(2).GetPhaseSaveData(3).level, 1);
    // The backup's progress was last active at 10:00 and the backend's at 10:30. Judged by those
    // times the backend would win, so the restore at 10:31 has to make its copy count as the newer
    // one.
    EXPECT_EQ(next->GetProject(2).GetPhaseSaveData(8).level, 0);
    EXPECT_DOUBLE_EQ(next->data.currentProjectCurrency(), 500);
}

TEST_F(BackupsTest, ExportImportRoundTripAndRefusedImports) {
    std::string error;
    const std::optional<std::string> name = save->ExportSave(error);
    ASSERT_TRUE(name) << error;
    const fs::path exported = fs::path(save->ExportFolder()) / *name;
    std::unique_ptr<PlayerSaveData> read;
    SaveFileError failure;
    ASSERT_TRUE(ReadSaveFile(FileBytes(exported), read, failure)) << failure.message;
    EXPECT_EQ(read->GetProject(2).GetPhaseSaveData(3).level, 1);
    // The clock has not moved since the first export, so the time alone cannot make this name
    // different.
    const std::optional<std::string> second = save->ExportSave(error);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *name);  // nothing written over

    // Progress made after the export, so that phase 6 back at level 0 proves the import replaced
    // it.
    save->GetCurrentProject().GetPhaseSaveData(6).level = 2;
    save->SaveUserData();
    SaveFileWriter::Shared().Flush();
    EXPECT_EQ(save->ImportableFiles().size(), 2u);

    // A file whose project number is not a project imports as project 1, without growing
    // the project list to that number.
    auto stray = Played(3, kTen);
    stray->data.currentProject = 2'000'000'000;
    WriteBytes(fs::path(save->ExportFolder()) / "stray.gd", WriteSaveFile(*stray));
    ASSERT_TRUE(save->ImportSave("stray.gd", error)) << error;
    EXPECT_EQ(save->data.currentProject, 1);
    EXPECT_LE(save->projects->size(), 2u);

    ASSERT_TRUE(save->ImportSave(*name, error)) << error;
    EXPECT_EQ(save->GetCurrentProject().GetPhaseSaveData(6).level, 0);
    EXPECT_EQ(List().at(0).reason, BackupReason::BeforeImport);

    // Taken after the successful imports, to show at the end that no refused one changed the save.
    const auto before = FileBytes(SavePath());
    WriteBytes(fs::path(save->ExportFolder()) / "broken.gd", {1, 2, 3});
    auto oldVersion = Played(3, kTen);
    oldVersion->data.versionNumber = 0;
    WriteBytes(fs::path(save->ExportFolder()) / "old.gd", WriteSaveFile(*oldVersion));
    // A link named like a save is not followed, even to a good save.
    fs::create_symlink(exported, fs::path(save->ExportFolder()) / "link.gd");
    // Messages are compared word for word because the player sees them. The two paths are refused
    // as names, while a missing file and a link have acceptable names and fail at reading.
    const struct {
        const char* file;
        const char* message;
    } refused[] = {
        {"broken.gd", "This file is not a save the game can read."},
        {"old.gd", "This save is from an older version of the game."},
        {"missing.gd", "This file cannot be read."},
        {"link.gd", "This file cannot be read."},
        {"../saveData.gd", "This is not a save file name."},
        {"/etc/passwd", "This is not a save file name."},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(save->ImportSave(r.file, error)) << r.file;
        EXPECT_EQ(error, r.message) << r.file;
    }
    EXPECT_EQ(FileBytes(SavePath()), before);
}

}  // namespace
}  // namespace orvane
