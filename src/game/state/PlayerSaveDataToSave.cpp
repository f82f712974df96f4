/*
 * Per-project values are read and written through one helper that grows a short list on demand,
 * which is why even the getters are not const.
 */
#include "game/state/PlayerSaveDataToSave.h"

namespace orvane {

namespace {
// projectNumber must be at least 1. Project 3 on an empty list makes three zeros and returns the
// last; the reference holds until the list grows again.
double& EntryFor(std::vector<double>& list, int32_t projectNumber) {
    if (list.size() < static_cast<size_t>(projectNumber)) {
        list.resize(static_cast<size_t>(projectNumber), 0.0);
    }
    return list[static_cast<size_t>(projectNumber - 1)];
}
}  // namespace

double PlayerSaveDataToSave::currentProjectCurrency() {
    return EntryFor(currencyTotals, currentProject);
}

void PlayerSaveDataToSave::SetCurrentProjectCurrency(double value) {
    EntryFor(currencyTotals, currentProject) = value;
}

double PlayerSaveDataToSave::currentProjectEarnedThisPrestige() {
    return EntryFor(totalsEarnedThisPrestige, currentProject);
}

void PlayerSaveDataToSave::SetCurrentProjectEarnedThisPrestige(double value) {
    EntryFor(totalsEarnedThisPrestige, currentProject) = value;
}

DateTime PlayerSaveDataToSave::GetMostRecentTime() const {
    DateTime latest = DateTime::MinValue();
    for (const JsonDateTime& time : lastActiveTimes) {
        if (time.ToDateTime() > latest) {
            latest = time.ToDateTime();
        }
    }
    return latest;
}

}  // namespace orvane
