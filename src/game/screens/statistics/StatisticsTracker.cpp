/*
 * Counts by differences: it remembers the game's counters, adds each rise to the record and takes
 * the new value as the next baseline. OnFrame counts first, then adds play time, samples the
 * income and saves when due. The hide, destroy, focus and pause callbacks write what is still
 * unsaved. Counting sets dirty_, and Save clears it unless the write fails.
 */
#include "game/screens/statistics/StatisticsTracker.h"

#include "engine/World.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

StatisticsTracker::StatisticsTracker(const GameContext& context) : context_(context) {
    // Without a data folder (tests of the scene) the record lives in memory only.
    if (!context.dataDir.empty()) {
        file_.emplace(context.dataDir.string());
        statistics_ = file_->Load();
    }
}

void StatisticsTracker::Save() {
    // Without a file the record counts as saved. After a failed write dirty_ stays set, and as the
    // timer restarts either way, OnFrame tries again after kSaveInterval, not on the next frame.
    if (!file_ || file_->Save(statistics_)) {
        dirty_ = false;
    }
    sinceSave_ = 0;
}

void StatisticsTracker::OnShow() {
    TakeBaseline();
    inFront_ = true;
}

void StatisticsTracker::TakeBaseline() {
    const PlayerSaveDataToSave& data = context_.saveData.data;
    earnedThisPrestige_ = data.totalsEarnedThisPrestige;
    trucks_ = data.trucksCollected;
    missions_ = data.disastersCompleted;
    resets_ = ResetsNow();
}

int64_t StatisticsTracker::ResetsNow() const {
    int64_t resets = 0;
    if (const auto& projects = context_.saveData.projects) {
        for (const ProjectSaveData& project : *projects) {
            resets += project.timesReset;
        }
    }
    return resets;
}

void StatisticsTracker::CountEarnings() {
    const PlayerSaveData& save = context_.saveData;
    const std::vector<double>& now = save.data.totalsEarnedThisPrestige;
    int32_t today = 0;
    bool dayKnown = false;
    // Baselines past the end are dropped, so a project that comes back later is counted from 0.
    if (earnedThisPrestige_.size() > now.size()) {
        earnedThisPrestige_.resize(now.size());
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (i == earnedThisPrestige_.size()) {
            earnedThisPrestige_.push_back(0);
        }
        double& before = earnedThisPrestige_[i];
        // A fall is a reset of that project: counted again from there.
        if (now[i] > before) {
            // The day is looked up at most once a call, and only if something was earned, so all
            // of a frame's earnings go to one day.
            if (!dayKnown) {
                today = LocalDayOf(save.Now());
                dayKnown = true;
            }
            statistics_.AddEarnings(static_cast<int32_t>(i + 1), now[i] - before, today);
            dirty_ = true;
        }
        // Also taken after a fall: from 100 to 0 nothing is added, and a later rise to 5 adds 5.
        before = now[i];
    }
}

void StatisticsTracker::CountEvents() {
    const PlayerSaveDataToSave& data = context_.saveData.data;
    if (data.trucksCollected > trucks_) {
        statistics_.trucksTapped += data.trucksCollected - trucks_;
        dirty_ = true;
    }
    // Set outside the condition, so a lower count becomes the baseline without taking anything
    // from the record.
    trucks_ = data.trucksCollected;
    if (data.disastersCompleted > missions_) {
        statistics_.missionsFinished += data.disastersCompleted - missions_;
        dirty_ = true;
    }
    missions_ = data.disastersCompleted;
    const int64_t resets = ResetsNow();
    if (resets > resets_) {
        statistics_.resets += resets - resets_;
        dirty_ = true;
    }
    resets_ = resets;
}

void StatisticsTracker::OnFrame() {
    const float dt = world().time().deltaTime;
    CountEarnings();
    CountEvents();
    if (inFront_) {
        statistics_.AddSecondsPlayed(dt);
        dirty_ = true;
    }
    sinceSample_ += dt;
    if (sinceSample_ >= 1) {
        sinceSample_ = 0;
        statistics_.SeeIncomePerSecond(context_.calculator.GetCurrencyPerSecond(true, false));
    }
    sinceSave_ += dt;
    // The timer keeps running while nothing changes, so the first change after a quiet minute is
    // written in the same frame.
    if (sinceSave_ >= kSaveInterval && dirty_) {
        Save();
    }
}

void StatisticsTracker::OnHide() {
    if (dirty_) {
        Save();
    }
}

void StatisticsTracker::OnDestroyed() {
    if (dirty_) {
        Save();
    }
}

void StatisticsTracker::OnFocusChanged(bool hasFocus) {
    inFront_ = hasFocus;
    if (!hasFocus && dirty_) {
        Save();
    }
}

void StatisticsTracker::OnPauseChanged(bool paused) {
    inFront_ = !paused;
    if (paused && dirty_) {
        Save();
    }
}

}  // namespace orvane
