#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/statistics/IncomeChart.h"
#include "game/screens/statistics/StatisticsTracker.h"

namespace orvane {

struct GameContext;

// The statistics screen: the lifetime figures, what each project earned and the chart of the
// last days, from the tracker's record; refreshed when shown and every second after.
class StatisticsOverlay : public Component {
    ORVANE_COMPONENT(StatisticsOverlay, Component)
public:
    explicit StatisticsOverlay(const GameContext& context) : context_(context) {}

    Ref<StatisticsTracker> tracker;
    Ref<TextLabel> text_LifetimeEarnings;
    Ref<TextLabel> text_TimePlayed;
    Ref<TextLabel> text_TrucksTapped;
    Ref<TextLabel> text_MissionsFinished;
    Ref<TextLabel> text_Resets;
    Ref<TextLabel> text_BestIncome;
    // One row a project of the balance, element k for project k + 1: shown once the project
    // is bought or has earned, its value label the row's "text_Value".
    std::vector<Ref<SceneObject>> projectRows;
    std::vector<Ref<TextLabel>> projectValues;
    Ref<IncomeChart> chart;

    void Refresh();

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    const GameContext& context_;
    float sinceRefresh_ = 0;
};

}  // namespace orvane
