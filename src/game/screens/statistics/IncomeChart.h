#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/state/PlayerStatistics.h"

namespace orvane {

// The bar chart of the income of the last days: one column a day, oldest on the left, each
// with its amount on top of its bar and its weekday and date below, so it reads without
// colour. A day without income shows neither bar nor amount.
class IncomeChart : public Component {
    ORVANE_COMPONENT(IncomeChart, Component)
public:
    struct Column {
        Ref<SceneObject> bar;
        Ref<TextLabel> text_Amount;
        Ref<TextLabel> text_Day;
    };
    std::array<Column, PlayerStatistics::kHistoryDays> columns;
    // The height of the bar of the best day; the others in proportion.
    float maxBarHeight = 300;
    // The thinnest bar of a day that earned something, so it never looks like nothing.
    float minBarHeight = 6;

    void Show(const std::array<DayIncome, PlayerStatistics::kHistoryDays>& days, int32_t today);
};

// "Mon" .. "Sun" of a day counted from 1970-01-01 (a Thursday).
const char* WeekdayName(int32_t day);
// The day of the month of such a day.
int32_t DayOfMonth(int32_t day);

}  // namespace orvane
