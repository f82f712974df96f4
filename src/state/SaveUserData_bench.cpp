// Main-thread cost of a save for a player with all 14 projects: building the bytes from the
// live state and handing them to the background writer (the disk work is not on this
// thread). Target: 2 ms or less per save.
#include <filesystem>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "economy/CountryName.h"
#include "state/Globals.h"
#include "state/PlayerSaveData.h"
#include "state/SaveFileWriter.h"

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
        char pattern[] = "/tmp/orvane-save-bench-XXXXXX";
        path = ::mkdtemp(pattern) != nullptr ? pattern : "";
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Offline, so only the local file is involved. The writer is drained outside the timing, so
// each save is measured as the minutely save finds it: with no write outstanding.
void BM_SaveUserDataMainThread(benchmark::State& state) {
    Globals::SetLogSink([](const std::string&) {});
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
    Globals::SetLogSink({});
}
BENCHMARK(BM_SaveUserDataMainThread)->Unit(benchmark::kMicrosecond);

// The same save including the wait for the disk: what the main thread paid before the
// writer took the file work over.
void BM_SaveUserDataUntilOnDisk(benchmark::State& state) {
    Globals::SetLogSink([](const std::string&) {});
    Folder folder;
    auto save = FullSave(folder.path);
    SaveFileWriter& writer = SaveFileWriter::Shared();
    for (auto _ : state) {
        save->SaveUserData();
        writer.Flush();
    }
    Globals::SetLogSink({});
}
BENCHMARK(BM_SaveUserDataUntilOnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
