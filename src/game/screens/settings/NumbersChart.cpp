/*
 * Fills the label with the number table once, when the component is created.
 */
#include "game/screens/settings/NumbersChart.h"

#include "game/data/MyUtils.h"

namespace orvane {

void NumbersChart::OnCreate() {
    if (TextLabel* label = text.Get()) {
        label->SetText(MyUtils::GetNumberChartString());
    }
}

}  // namespace orvane
