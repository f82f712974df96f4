/*
 * Scales a fixed run of daily incomes into bar heights and captions on columns that were built
 * elsewhere. Show first finds the largest income and then sizes each bar against it, so heights
 * compare days within one call, not between calls.
 */
#include "game/screens/statistics/IncomeChart.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "game/data/MyUtils.h"

namespace orvane {

const char* WeekdayName(int32_t day) {
    static const char* const names[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    // The C++ remainder keeps the sign, so day -1 gives -1; adding 7 makes that 6, "Wed".
    return names[((day % 7) + 7) % 7];
}

int32_t DayOfMonth(int32_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    return static_cast<int32_t>(static_cast<unsigned>(date.day()));
}

void IncomeChart::Show(const std::array<DayIncome, PlayerStatistics::kHistoryDays>& days,
                       int32_t today) {
    double best = 0;
    for (const DayIncome& d : days) {
        best = std::max(best, d.earned);
    }
    for (size_t i = 0; i < days.size(); ++i) {
        const DayIncome& d = days[i];
        const Column& column = columns[i];
        float top = 0;
        if (SceneObject* bar = column.bar.Get()) {
            float height = 0;
            if (d.earned > 0 && best > 0) {
                // With a best day of 4000 and a maxBarHeight of 300, a day of 1000 gets 75, while
                // a day of 10 would get 0.75 and is raised to minBarHeight.
                height = std::max(minBarHeight, static_cast<float>(d.earned / best) * maxBarHeight);
            }
            bar->layout().sizeOffset.y = height;
            bar->SetActive(height > 0);
            // Usable for the amount below only because BuildChart anchors bar and amount alike, at
            // the column's lower edge.
            top = bar->layout().anchoredPosition.y + height;
        }
        // The amount sits on its bar; a day without income has neither.
        if (TextLabel* amount = column.text_Amount.Get()) {
            amount->object().layout().anchoredPosition.y = top + 4;
            amount->SetText(d.earned > 0 ? MyUtils::FormatCurrency(d.earned) : std::string());
        }
        if (TextLabel* label = column.text_Day.Get()) {
            const std::string name = d.day == today ? "Today" : WeekdayName(d.day);
            label->SetText(name + "\n" + std::to_string(DayOfMonth(d.day)));
        }
    }
}

}  // namespace orvane
