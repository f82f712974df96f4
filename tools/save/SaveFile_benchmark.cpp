// Writing and reading the local save of a late-game player: all 14 projects with 15 phases
// each, boosts running, every list filled. Targets: write at most 2 ms; read well under 5 ms
// (read and merge together must stay under 5 ms).
#include <benchmark/benchmark.h>

#include "core/Log.h"
#include "game/state/SaveFile.h"

namespace orvane {
namespace {

// Builds the same save on each call, so runs can be compared. The empty sink keeps log output out
// of the measured time and stays installed afterwards.
std::unique_ptr<PlayerSaveData> LateGame() {
    Log::SetSink([](LogLevel, std::string_view) {});
    auto save = std::make_unique<PlayerSaveData>();
    save->hasLoadedOnce = true;
    PlayerSaveDataToSave& d = save->data;
    d.versionNumber = 1;
    d.currentProject = 14;
    d.disasterSeeds = {11, 22, 33, 44, 55, 66};
    d.activeDisaster = DisasterSaveData(12345, 300.0f);
    d.achievementsClaimedLevels = std::vector<int32_t>(40, 3);
    for (int i = 0; i < 8; ++i) {
        d.activeBoosts.emplace_back(i % 5, DateTime::FromFileTimeUtc(133'000'000'000'000'000 + i),
                                    i % 2 == 0);
    }
    // projects is optional; this creates the empty list that the loop fills.
    save->projects.emplace();
    for (int n = 1; n <= 14; ++n) {
        ProjectSaveData& p = save->projects->emplace_back();
        // Has to come before the inner loop, which indexes phases that Init creates. The reference
        // p is used only within this pass, since a later emplace_back may move the projects.
        p.Init(n);
        p.isPurchased = true;
        p.timesReset = n % 4;
        for (int j = 0; j < kSavedPhasesPerProject; ++j) {
            PhaseSaveData& phase = p.phases[static_cast<size_t>(j)];
            phase.level = 100 + j;
            phase.helperLevel = j % 5;
            phase.fractionOfCycleRemaining = 0.5f;
            phase.bonusesPurchased = {true, j > 3, j > 7, false};
        }
        d.currencyTotals.push_back(n * 1.5e12);
        d.totalsEarnedThisPrestige.push_back(n * 2.5e12);
        d.lastActiveTimes.push_back(JsonDateTime{133'000'000'000'000'000 + n});
    }
    return save;
}

// The save is built outside the timed loop, so only the writing counts. file_bytes reports the
// size from the last pass.
void BM_WriteSaveFile(benchmark::State& state) {
    const auto save = LateGame();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> file = WriteSaveFile(*save);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSaveFile)->Unit(benchmark::kMicrosecond);

void BM_ReadSaveFile(benchmark::State& state) {
    // Written once before timing starts; the temporary save lives until this statement ends.
    const std::vector<uint8_t> file = WriteSaveFile(*LateGame());
    for (auto _ : state) {
        // Declared inside the loop, so each pass reads into an empty pointer, and freeing the
        // result is part of the measured time.
        std::unique_ptr<PlayerSaveData> out;
        SaveFileError error;
        if (!ReadSaveFile(file, out, error)) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(error.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(out.get());
    }
}
BENCHMARK(BM_ReadSaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
