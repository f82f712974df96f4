#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "game/state/PlayerStatistics.h"

namespace orvane {

struct GameContext;

// Keeps the statistics record up to date while the project screen is up, from what the game
// counts as it plays: every frame it credits the rise of each project's earnings since its
// last reset (the frame's pay, catch-up after an absence, the world map's collect-all) to
// that project and the local day, adds the frame time while the game is in front and not
// paused, and takes the new trucks tapped, missions finished and resets. The income per
// second the top bar shows is sampled once a second for the best one.
//
// The counts it compares with are taken when it is shown, so a load that replaces the state
// (the scene is hidden at once and built again) is never taken for earnings. The record is
// read from the data folder when the tracker is made and written every minute of play, when
// the game leaves the front and when the screen goes; a context without a data folder keeps
// it in memory only.
class StatisticsTracker : public Component {
    ORVANE_COMPONENT(StatisticsTracker, Component)
public:
    explicit StatisticsTracker(const GameContext& context);

    const PlayerStatistics& statistics() const { return statistics_; }
    // Writes the record now.
    void Save();

    static constexpr float kSaveInterval = 60;

protected:
    void OnShow() override;
    void OnFrame() override;
    void OnHide() override;
    void OnDestroyed() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;

private:
    void TakeBaseline();
    void CountEarnings();
    void CountEvents();
    int64_t ResetsNow() const;

    const GameContext& context_;
    std::optional<StatisticsFile> file_;
    PlayerStatistics statistics_;
    // What the state held at the last count.
    std::vector<double> earnedThisPrestige_;
    int32_t trucks_ = 0;
    int32_t missions_ = 0;
    int64_t resets_ = 0;
    bool inFront_ = true;
    bool dirty_ = false;
    float sinceSave_ = 0;
    float sinceSample_ = 0;
};

}  // namespace orvane
