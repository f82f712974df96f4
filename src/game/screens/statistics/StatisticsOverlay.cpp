/*
 * Copies the tracker's record into the labels, project rows and chart of the statistics screen.
 * OnShow fills them at once and logs a summary, while OnFrame adds up frame time and calls Refresh
 * again after a second. Each refresh reads the tracker and the save data anew, so no figures are
 * kept here. Without a tracker, Refresh leaves the screen as it was.
 */
#include "game/screens/statistics/StatisticsOverlay.h"

#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

std::string Count(int64_t n) {
    return std::to_string(n);
}

}  // namespace

void StatisticsOverlay::OnShow() {
    Refresh();
    const StatisticsTracker* t = tracker.Get();
    if (t == nullptr) {
        return;
    }
    const PlayerStatistics& s = t->statistics();
    Log::Info("Statistics: earned " + MyUtils::FormatCurrency(s.lifetimeEarnings) + ", played " +
              MyUtils::SecondsToTime(static_cast<float>(s.secondsPlayed)) + ", trucks tapped " +
              Count(s.trucksTapped) + ", missions finished " + Count(s.missionsFinished) +
              ", resets " + Count(s.resets) + ", best " +
              MyUtils::FormatCurrency(s.bestIncomePerSecond) + " /s");
}

void StatisticsOverlay::OnFrame() {
    sinceRefresh_ += world().time().deltaTime;
    if (sinceRefresh_ >= 1) {
        // Starting from zero drops the overshoot, so one long frame causes one refresh, not
        // several.
        sinceRefresh_ = 0;
        Refresh();
    }
}

void StatisticsOverlay::Refresh() {
    const StatisticsTracker* t = tracker.Get();
    if (t == nullptr) {
        return;
    }
    const PlayerStatistics& s = t->statistics();
    SetLabel(text_LifetimeEarnings, MyUtils::FormatCurrency(s.lifetimeEarnings));
    SetLabel(text_TimePlayed, MyUtils::SecondsToTime(static_cast<float>(s.secondsPlayed)));
    SetLabel(text_TrucksTapped, Count(s.trucksTapped));
    SetLabel(text_MissionsFinished, Count(s.missionsFinished));
    SetLabel(text_Resets, Count(s.resets));
    SetLabel(text_BestIncome, MyUtils::FormatCurrency(s.bestIncomePerSecond) + " /s");

    PlayerSaveData& save = context_.saveData;
    for (size_t i = 0; i < projectRows.size(); ++i) {
        // The record's list can be shorter than the rows; a project past its end counts as having
        // earned nothing.
        const double earned = i < s.projectEarnings.size() ? s.projectEarnings[i] : 0;
        const auto number = static_cast<int32_t>(i + 1);
        // The bounds are checked before GetProject is called, whose numbers start at 1 where the
        // rows start at 0.
        const bool bought = save.projects.has_value() && i < save.projects->size() &&
                            save.GetProject(number).isPurchased;
        if (SceneObject* row = projectRows[i].Get()) {
            row->SetActive(bought || earned > 0);
        }
        if (i < projectValues.size()) {
            SetLabel(projectValues[i], MyUtils::FormatCurrency(earned));
        }
    }
    if (IncomeChart* c = chart.Get()) {
        // One day value both picks the history and marks the column named "Today", so the two
        // agree around midnight.
        const int32_t today = LocalDayOf(save.Now());
        c->Show(s.History(today), today);
    }
}

}  // namespace orvane
