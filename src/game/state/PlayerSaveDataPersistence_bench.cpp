// Cost of the player state for a player with every project: a load (reading the local save
// and merging it into the game's record; target 5 ms or less) and the main thread's share of
// a save (building the bytes and handing them to the background writer; target 2 ms or less).
#include <filesystem>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "game/data/CountryName.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveBackups.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"
#include "game/state/SaveJson.h"
#include "platform/backend/BackendModels.h"

namespace orvane {
namespace {

const DateTime kNow = DateTime::FromFileTimeUtc(134'000'000'000'000'000);

// A late-game save: every project bought, levelled, with helpers and bonuses.
std::unique_ptr<PlayerSaveData> FullSave(const std::string& folder) {
    auto save = PlayerSaveData::NewGame([] { return kNow; });
    save->SetPersistentDataPath(folder);
    save->hasLoadedOnce = true;
    save->data.versionNumber = Globals::versionNumber;
    for (int32_t n = 1; n <= kCountryCount; ++n) {
        ProjectSaveData& project = save->GetProject(n);
        project.isPurchased = true;
        project.timesReset = n % 4;
        for (PhaseSaveData& phase : project.phases) {
            phase.level = 250 + n;
            phase.helperLevel = 12;
            phase.fractionOfCycleRemaining = 0.37f;
            phase.bonusesPurchased = {true, true, false, true};
        }
        save->data.currentProject = n;
        save->EarnCurrency(1e15 * n);
        project.StillActive();
    }
    save->data.disasterSeeds = {11, 22, 33};
    save->data.achievementsClaimedLevels.assign(40, 3);
    save->StartBoost(2, 0, false);
    return save;
}

struct Folder {
    Folder() {
        char pattern[] = "/tmp/orvane-persist-bench-XXXXXX";
        path = ::mkdtemp(pattern) != nullptr ? pattern : "";
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Local file only (the offline start-up): read, decode, merge, finish.
void BM_LoadLocalSave(benchmark::State& state) {
    Log::Sink previousSink = Log::SetSink([](LogLevel, std::string_view) {});
    Folder folder;
    FullSave(folder.path)->SaveUserData();
    auto game = PlayerSaveData::NewGame([] { return kNow; });
    game->SetPersistentDataPath(folder.path);
    for (auto _ : state) {
        game->LoadUserData();
        benchmark::DoNotOptimize(game->projects->size());
    }
    if (game->projects->size() != static_cast<size_t>(kCountryCount)) {
        state.SkipWithError("the save did not load");
    }
    Log::SetSink(std::move(previousSink));
}
BENCHMARK(BM_LoadLocalSave)->Unit(benchmark::kMillisecond);

// Logged in: the local file, then the backend copy of the global part and all 14 projects,
// which is newer and wins.
void BM_LoadLocalAndOnlineSave(benchmark::State& state) {
    Log::Sink previousSink = Log::SetSink([](LogLevel, std::string_view) {});
    Folder folder;
    FullSave(folder.path)->SaveUserData();
    auto online = FullSave(folder.path + "/unused");
    online->data.lastActiveTimes[0] = JsonDateTime::From(kNow.AddSeconds(60));
    backend::GetUserDataResult answer;
    answer.Data["globalData"].Value = GlobalDataToJson(online->data);
    for (int32_t n = 1; n <= kCountryCount; ++n) {
        answer.Data["project" + std::to_string(n)].Value = ProjectToJson(online->GetProject(n));
    }
    auto game = PlayerSaveData::NewGame([] { return kNow; });
    game->SetPersistentDataPath(folder.path);
    for (auto _ : state) {
        // Offline the load finishes on the local copy; the answer then merges over it.
        game->LoadUserData();
        game->OnLoadSuccess(answer);
        benchmark::DoNotOptimize(game->projects->size());
    }
    Log::SetSink(std::move(previousSink));
}
BENCHMARK(BM_LoadLocalAndOnlineSave)->Unit(benchmark::kMillisecond);

// Offline, so only the local file is involved. The writer is drained outside the timing, so
// each save is measured as the minutely save finds it: with no write outstanding.
void BM_SaveUserDataMainThread(benchmark::State& state) {
    Log::Sink previousSink = Log::SetSink([](LogLevel, std::string_view) {});
    Folder folder;
    auto save = FullSave(folder.path);
    SaveFileWriter& writer = SaveFileWriter::Shared();
    for (auto _ : state) {
        save->SaveUserData();
        state.PauseTiming();
        writer.Flush();
        state.ResumeTiming();
    }
    if (!std::filesystem::exists(save->FilePath())) {
        state.SkipWithError("the save was not written");
    }
    Log::SetSink(std::move(previousSink));
}
BENCHMARK(BM_SaveUserDataMainThread)->Unit(benchmark::kMicrosecond);

// The same save including the wait for the disk: what the main thread paid before the
// writer took the file work over.
void BM_SaveUserDataUntilOnDisk(benchmark::State& state) {
    Log::Sink previousSink = Log::SetSink([](LogLevel, std::string_view) {});
    Folder folder;
    auto save = FullSave(folder.path);
    SaveFileWriter& writer = SaveFileWriter::Shared();
    for (auto _ : state) {
        save->SaveUserData();
        writer.Flush();
    }
    Log::SetSink(std::move(previousSink));
}
BENCHMARK(BM_SaveUserDataUntilOnDisk)->Unit(benchmark::kMicrosecond);

// One automatic backup of a late-game save into a full backups folder: the atomic copy, its
// read-back and the pruning; it runs on the main thread once every few minutes at most.
void BM_AutomaticBackup(benchmark::State& state) {
    Log::Sink previousSink = Log::SetSink([](LogLevel, std::string_view) {});
    Folder folder;
    const std::vector<uint8_t> bytes = WriteSaveFile(*FullSave(folder.path));
    SaveBackups backups(folder.path + "/backups");
    DateTime time = kNow;
    std::string error;
    for (auto _ : state) {
        time = time.AddSeconds(3600 * 7);  // a few each day: the daily copies fill up too
        if (!backups.Keep(bytes, time, BackupReason::Automatic, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    Log::SetSink(std::move(previousSink));
}
BENCHMARK(BM_AutomaticBackup)->Unit(benchmark::kMillisecond);

// Opening the backups menu: every backup read and summarised, the folder as full as the
// rules let it get.
void BM_ListBackups(benchmark::State& state) {
    Log::Sink previousSink = Log::SetSink([](LogLevel, std::string_view) {});
    Folder folder;
    const std::vector<uint8_t> bytes = WriteSaveFile(*FullSave(folder.path));
    SaveBackups backups(folder.path + "/backups");
    std::string error;
    for (int i = 0; i < 40; ++i) {
        backups.Keep(bytes, kNow.AddSeconds(3600.0 * 5 * i),
                     i % 3 == 0 ? BackupReason::BeforeCloudCopy : BackupReason::Automatic, error);
    }
    size_t listed = 0;
    for (auto _ : state) {
        listed = backups.List().size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["backups"] = static_cast<double>(listed);
    Log::SetSink(std::move(previousSink));
}
BENCHMARK(BM_ListBackups)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
