/*
 * Keeps one project's progress and works out the figures that depend on its number and resets. The
 * last-active times and the earned totals are not held here but in lists of the owning
 * PlayerSaveData, at index projectNumber_ - 1. Init therefore has to give a number of 1 or more
 * before they are used. Without an owner the methods fall back to doing nothing, to an absent
 * value or to zero earnings.
 */
#include "game/state/ProjectSaveData.h"

#include "game/data/PlatformMath.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void ProjectSaveData::Init(int32_t projectNumber) {
    Globals::Log("Init project " + std::to_string(projectNumber));
    projectNumber_ = projectNumber;
    // An empty list is treated as absent: a project always has its 15 phases.
    if (phases.empty()) {
        phases.reserve(kSavedPhasesPerProject);
        // The first phase alone starts with a 1; the others start at zero.
        phases.emplace_back(1, 0);
        for (int i = 1; i < kSavedPhasesPerProject; ++i) {
            phases.emplace_back(0, 0);
        }
    }
}

void ProjectSaveData::CompleteProject() {
    if (isCompleted) {
        return;
    }
    isCompleted = true;
    // Without an owner the flag changes in memory only and nothing is saved.
    if (owner_ != nullptr) {
        owner_->SaveUserData();
    }
}

void ProjectSaveData::StillActive() {
    if (owner_ == nullptr) {
        return;
    }
    auto& times = owner_->data.lastActiveTimes;
    // Grows the list up to this project; projects skipped over get a default time, which is then a
    // stored entry like any other.
    if (times.size() < static_cast<size_t>(projectNumber_)) {
        times.resize(static_cast<size_t>(projectNumber_), JsonDateTime{});
    }
    times[static_cast<size_t>(projectNumber_ - 1)] = JsonDateTime::From(owner_->Now());
}

std::optional<JsonDateTime> ProjectSaveData::StoredLastActiveTime() const {
    if (owner_ == nullptr) {
        return std::nullopt;
    }
    const auto& times = owner_->data.lastActiveTimes;
    if (projectNumber_ < 1 || times.size() < static_cast<size_t>(projectNumber_)) {
        return std::nullopt;
    }
    return times[static_cast<size_t>(projectNumber_ - 1)];
}

DateTime ProjectSaveData::lastActiveTime() const {
    const std::optional<JsonDateTime> stored = StoredLastActiveTime();
    if (!stored) {
        return DateTime::MinValue();
    }
    // A time no real session stored (0 for a project never played, a damaged save) would
    // credit centuries of absence; it counts as just now. The stored value stays: the wipe
    // guard of the load reads it.
    const DateTime now = owner_->Now();
    return stored->IsPlausible(now) ? stored->ToDateTime() : now;
}

float ProjectSaveData::GetOutputMultiplier(int32_t resetFactor) const {
    using platform_math::PowF;
    // For example, project 3 after one reset gives 2.2^2 x 2.4, about 11.6.
    return PowF(2.2f, static_cast<float>(projectNumber_ - 1)) *
           PowF(2.4f, static_cast<float>(resetFactor));
}

float ProjectSaveData::PrestigeProgress() const {
    const float m = GetOutputMultiplier(timesReset);
    const double a = platform_math::PowD(3.2f, projectNumber_ + 1);
    const double b = platform_math::PowD(2.2f, 2.0 * timesReset);
    // Multiplied in single precision and widened only afterwards. Doing this in double would shift
    // the amount a reset needs slightly.
    const float scaled = m * 1e10f;
    double earned = 0;
    if (owner_ != nullptr) {
        const auto& totals = owner_->data.totalsEarnedThisPrestige;
        // A total that is not in the list yet counts as nothing earned.
        if (totals.size() >= static_cast<size_t>(projectNumber_)) {
            earned = totals[static_cast<size_t>(projectNumber_ - 1)];
        }
    }
    // Project 1 without resets needs (3.2^2 + 1) x 1e10, which is 1.124e11; having earned half of
    // that gives 0.5.
    return static_cast<float>(earned / ((a + b) * static_cast<double>(scaled)));
}

bool ProjectSaveData::ReadyToPrestige() const {
    if (!isPurchased || owner_ == nullptr) {
        return false;
    }
    const auto& totals = owner_->data.totalsEarnedThisPrestige;
    // Once timesReset is 4 the answer is no, however much was earned.
    return totals.size() >= static_cast<size_t>(projectNumber_) && timesReset <= 3 &&
           PrestigeProgress() >= 1.0f;
}

}  // namespace orvane
