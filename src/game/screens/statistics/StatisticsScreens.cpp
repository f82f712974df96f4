/*
 * Builds the scene objects of the statistics: the tracker on its own object and, through a
 * template, the overlay with its cards and chart. StatisticsOverlayTemplate only packs up the
 * steps; they run when an overlay is made and put together the panel, the figures, a row for each
 * project in the balance, and the chart. The builders hand back labels, rows and the chart, whose
 * references go into the overlay, and StatisticsOverlay::Refresh writes the values later. Many
 * sizes here depend on one another, above all in the chart.
 */
#include "game/screens/statistics/StatisticsScreens.h"

#include <string>

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/AmountLabel.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/look/Look.h"
#include "game/screens/statistics/IncomeChart.h"
#include "game/screens/statistics/StatisticsOverlay.h"
#include "game/screens/statistics/StatisticsTracker.h"

namespace orvane {

namespace {

constexpr float kRowHeight = 84;
constexpr float kChartHeight = 600;
// The columns get 600 - 24 - 96 = 480 units of height. The tallest bar ends at 90 + 330 = 420 and
// its amount, 4 above it and 40 high, at 464, so only 16 units are left before the amount leaves
// the columns' area.
constexpr float kBarArea = 330;

// A card of the list: a light rounded shape with its rows stacked inside.
SceneObject* Card(World& world, SceneObject* content, const std::string& name) {
    SceneObject* card = look::Make(world, name, content);
    look::Shape(card, look::Shade(Colours::colours_Blue, 1));
    auto* rows = card->AddComponent<VerticalList>();
    rows->paddingLeft = rows->paddingRight = 36;
    rows->paddingTop = rows->paddingBottom = 20;
    rows->spacing = 4;
    return card;
}

// A figure: its name at the left, its value at the right.
TextLabel* FigureRow(World& world, SceneObject* card, const std::string& name,
                     const std::string& title, bool amount, SceneObject** rowOut = nullptr) {
    SceneObject* row = look::Make(world, name, card);
    row->layout().sizeOffset = {0, kRowHeight};
    SceneObject* nameObject = look::Make(world, "text_Name", row);
    nameObject->layout().Stretch(0, 0, 380, 0);
    TextLabel* nameLabel = look::Label(nameObject, title, 40, look::DarkText(), look::kBodyFace);
    // With wrapping off, a long title has to shrink, down to 24, to stay on its single line.
    nameLabel->autoFit = true;
    nameLabel->minSize = 24;
    nameLabel->wrap = false;
    SceneObject* valueObject = look::Make(world, "text_Value", row);
    valueObject->layout().Stretch(440, 0, 0, 0);
    TextLabel* value = look::Label(valueObject, "", 44, look::DarkText(), look::kTitleFace,
                                   TextAlign::MiddleRight);
    value->autoFit = true;
    value->minSize = 24;
    value->wrap = false;
    // Currency figures are marked; the time played and the plain counts pass false.
    if (amount) {
        MarkAmountLabel(value);
    }
    // Only the project rows ask for the row object, because the overlay hides and shows them; the
    // fixed figures stay visible.
    if (rowOut != nullptr) {
        *rowOut = row;
    }
    return value;
}

// Spans its parent's width less `inset` a side, its lower edge `bottom` above the parent's.
void BottomStrip(SceneObject* object, float bottom, float inset, float height) {
    RectLayout& l = object->layout();
    // With both y anchors at 0, sizeOffset.y is the height itself, while the spread x anchors make
    // sizeOffset.x a difference from the parent's width. That lets IncomeChart::Show resize a bar
    // by writing sizeOffset.y alone: it grows upward from the pivot on its lower edge.
    l.anchorMin = {0, 0};
    l.anchorMax = {1, 0};
    l.pivot = {0.5f, 0};
    l.anchoredPosition = {0, bottom};
    l.sizeOffset = {-2 * inset, height};
}

// The chart component sits on the card and only holds references to the bars and labels made here.
// Until Show is called the bars have no height and the labels no text.
IncomeChart* BuildChart(World& world, SceneObject* content) {
    SceneObject* card = look::Make(world, "IncomeChart", content);
    card->layout().sizeOffset = {0, kChartHeight};
    look::Shape(card, look::Shade(Colours::colours_Blue, 1));
    SceneObject* title = look::At(world, "text_Title", card, {0, 1}, {36, -20}, {820, 64});
    look::Label(title, "Income by day", 44, look::DarkText(), look::kTitleFace);
    auto* chart = card->AddComponent<IncomeChart>();
    // Replaces the component's default of 300 with the height this layout was worked out for.
    chart->maxBarHeight = kBarArea;

    // The columns share the width between the card's margins; the baseline runs under them.
    SceneObject* columns = look::Make(world, "Columns", card);
    columns->layout().Stretch(16, 24, 16, 96);
    SceneObject* baseline = look::Make(world, "Baseline", columns);
    // The baseline fills 86 to 90, so its upper edge is where bars start, and the day label, 0 to
    // 80, ends below it. Moving one of these means moving the others.
    BottomStrip(baseline, 86, 0, 4);
    look::Shape(baseline, look::DarkText(), ShapeKind::Rect, 0);
    // Column i runs from i * share to (i + 1) * share of the parent's width, so neighbours meet at
    // the same edge whatever the number of days.
    const float share = 1.0f / static_cast<float>(PlayerStatistics::kHistoryDays);
    for (size_t i = 0; i < PlayerStatistics::kHistoryDays; ++i) {
        SceneObject* column = look::Make(world, "Day" + std::to_string(i + 1), columns);
        // Has to come before the anchors are set, since it sets anchors of its own. Its insets of
        // 3 remain and leave a gap of 6 between neighbours.
        column->layout().Stretch(3, 0, 3, 0);
        // Stretch anchors at the corners; the column takes its share of the width instead.
        column->layout().anchorMin = {share * static_cast<float>(i), 0};
        column->layout().anchorMax = {share * static_cast<float>(i + 1), 1};

        SceneObject* bar = look::Make(world, "Bar", column);
        BottomStrip(bar, 90, 6, 0);
        look::Shape(bar, look::Shade(Colours::colours_Blue, 3), ShapeKind::RoundedRect, 8);

        // The amount goes on top of its bar (the chart moves it), the day under the baseline.
        SceneObject* amountObject = look::Make(world, "text_Amount", column);
        // The negative inset widens the label by 3 a side, which takes back the column's own
        // insets and gives the text the full share of the width.
        BottomStrip(amountObject, 90, -3, 40);
        TextLabel* amount = look::Label(amountObject, "", 22, look::DarkText(), look::kBodyFace,
                                        TextAlign::MiddleCenter);
        amount->autoFit = true;
        amount->minSize = 13;
        amount->wrap = false;
        MarkAmountLabel(amount);

        SceneObject* dayObject = look::Make(world, "text_Day", column);
        BottomStrip(dayObject, 0, -3, 80);
        TextLabel* day = look::Label(dayObject, "", 24, look::DarkText(), look::kBodyFace,
                                     TextAlign::MiddleCenter);
        day->autoFit = true;
        day->minSize = 14;

        // Element i is the column at place i from the left, which is why Show needs its days
        // oldest first.
        IncomeChart::Column& c = chart->columns[i];
        c.bar = MakeRef(bar);
        c.text_Amount = MakeRef(amount);
        c.text_Day = MakeRef(day);
    }
    return chart;
}

}  // namespace

// The tracker's constructor loads the record, so this call reads from disk when the context has a
// data folder.
StatisticsTracker* BuildStatisticsTracker(World& world, SceneObject* parent,
                                          const GameContext& context) {
    return look::Make(world, "StatisticsTracker", parent)->AddComponent<StatisticsTracker>(context);
}

ObjectTemplate StatisticsOverlayTemplate(const GameContext& context,
                                         Ref<StatisticsTracker> tracker) {
    return ObjectTemplate("StatisticsOverlay", [&context, tracker](SceneObject& root) {
        World& world = root.world();
        // The root stays inactive until the last reference is set, because OnShow refreshes and
        // logs at once and would otherwise find no tracker, labels or chart.
        root.SetActive(false);
        const look::OverlayPanel parts = look::MakeOverlayPanel(world, root, context, "Statistics");
        auto* overlay = root.AddComponent<StatisticsOverlay>(context);
        overlay->tracker = tracker;

        SceneObject* figures = Card(world, parts.content, "Figures");
        overlay->text_LifetimeEarnings =
            MakeRef(FigureRow(world, figures, "LifetimeEarnings", "Lifetime earnings", true));
        overlay->text_BestIncome =
            MakeRef(FigureRow(world, figures, "BestIncome", "Best income", true));
        overlay->text_TimePlayed =
            MakeRef(FigureRow(world, figures, "TimePlayed", "Time played", false));
        overlay->text_TrucksTapped =
            MakeRef(FigureRow(world, figures, "TrucksTapped", "Trucks tapped", false));
        overlay->text_MissionsFinished =
            MakeRef(FigureRow(world, figures, "MissionsFinished", "Missions finished", false));
        overlay->text_Resets = MakeRef(FigureRow(world, figures, "Resets", "Resets", false));

        SceneObject* projects = Card(world, parts.content, "Projects");
        const auto& list = context.balance.projectData.projects;
        // Rows follow the order of the balance, so index i is project i + 1 here, in the save data
        // and in the record.
        for (size_t i = 0; i < list.size(); ++i) {
            SceneObject* row = nullptr;
            TextLabel* value = FigureRow(world, projects, "Project" + std::to_string(i + 1),
                                         list[i].projectType, true, &row);
            // Both lists grow together, since Refresh uses one index for the row and its value.
            overlay->projectRows.push_back(MakeRef(row));
            overlay->projectValues.push_back(MakeRef(value));
        }
        overlay->chart = MakeRef(BuildChart(world, parts.content));
        root.SetActive(true);
    });
}

}  // namespace orvane
