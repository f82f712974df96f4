/*
 * Builds the achievements screen out of nested templates: the overlay template makes the panel and
 * gives its component a row template, which in turn gives each row a marker template. Each
 * template switches its root off, attaches the parts, fills the component's references and
 * switches the root on last, so that no component becomes active with its references empty. The
 * context is captured by reference and so must outlive the templates.
 */
#include "game/screens/achievements/AchievementsScreens.h"

#include <string>
#include <utility>

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/look/Look.h"
#include "game/screens/achievements/Achievement.h"
#include "game/screens/achievements/AchievementIndicator.h"
#include "game/screens/achievements/AchievementsOverlay.h"

namespace orvane {

namespace {

constexpr float kRowHeight = 270;
constexpr float kMarkerSize = 40;
constexpr const char* kTrophy = "emoji:\xF0\x9F\x8F\x86";  // trophy
constexpr const char* kGem = "emoji:\xF0\x9F\x92\x8E";     // gem stone
constexpr const char* kTick = "emoji:\xE2\x9C\x85";        // check mark button

// A box at (left, top) from the parent's top-left corner.
SceneObject* TopLeft(World& world, const std::string& name, SceneObject* parent, float left,
                     float top, float width, float height) {
    // Anchor and pivot both sit at the top-left corner and y grows upwards, so the distance from
    // the top is negated: top 22 becomes y = -22.
    SceneObject* o = look::Make(world, name, parent);
    RectLayout& l = o->layout();
    l.anchorMin = {0, 1};
    l.anchorMax = {0, 1};
    l.pivot = {0, 1};
    l.anchoredPosition = {left, -top};
    l.sizeOffset = {width, height};
    return o;
}

// The text may shrink to 60% of its size to fit its box and does not grow beyond the authored
// size: a size of 40 fits between 24 and 40.
TextLabel* FitLabel(SceneObject* o, float size, Color color, int face, TextAlign align, bool wrap) {
    TextLabel* label = look::Label(o, "", size, color, face, align);
    label->autoFit = true;
    label->minSize = size * 0.6f;
    label->maxSize = size;
    label->wrap = wrap;
    return label;
}

// The component sits on the root, so a child of the marker container can be asked for its
// AchievementIndicator directly.
ObjectTemplate IndicatorTemplate() {
    return ObjectTemplate("AchievementIndicator", [](SceneObject& root) {
        root.SetActive(false);
        root.layout().sizeOffset = {kMarkerSize, kMarkerSize};
        Image* trophy = look::Picture(&root, kTrophy);
        root.AddComponent<AchievementIndicator>()->image_Trophy = MakeRef(trophy);
        root.SetActive(true);
    });
}

// One row: icon and number at the left, the goal, the progress bar and the level markers
// in the middle, the reward and the collect button at the right.
ObjectTemplate RowTemplate(const GameContext& context, const ObjectTemplate& loginPrompt) {
    // The login prompt is captured by copy because the closure runs again for each row, after this
    // function has returned.
    return ObjectTemplate("Achievement", [&context, loginPrompt](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.layout().sizeOffset = {0, kRowHeight};
        const Colours::Shades& shades = Colours::colours_Blue;
        look::Shape(&root, look::Shade(shades, 3));
        SceneObject* face = look::Make(world, "Face", &root);
        // The face leaves 8 units uncovered, where the root's own shade shows as an edge; of the
        // 270 units of row height, 262 remain for the face.
        face->layout().Stretch(0, 8, 0, 0);
        look::Shape(face, look::Shade(shades, 1));

        SceneObject* circle = look::At(world, "IconCircle", face, {0, 0.5f}, {28, 6}, {160, 160});
        look::Shape(circle, look::White(), ShapeKind::Circle);
        SceneObject* iconObject =
            look::At(world, "image_Icon", circle, {0.5f, 0.5f}, {0, 0}, {100, 100});
        Image* icon = look::Picture(iconObject, "");
        SceneObject* badge = look::At(world, "NumberBadge", circle, {0.5f, 0}, {0, -24}, {84, 52});
        look::Shape(badge, look::Shade(shades, 4), ShapeKind::RoundedRect, 26);
        SceneObject* numberText = look::Make(world, "text_Number", badge);
        numberText->layout().Stretch(6, 0, 6, 0);
        TextLabel* number = FitLabel(numberText, 34, look::White(), look::kTitleFace,
                                     TextAlign::MiddleCenter, false);
        SceneObject* alert = look::At(world, "exclamationMark", circle, {1, 1}, {8, 8}, {56, 56});
        look::Shape(alert, look::Shade(Colours::colours_Red, 2), ShapeKind::Circle);
        look::Label(alert, "!", 40, look::White(), look::kTitleFace, TextAlign::MiddleCenter);

        // The middle column starts at x = 214 and is 420 wide, ending at 634, before the reward at
        // 652. Downwards it holds the goal from 22 to 132, the bar from 140 to 192 and the markers
        // from 204 to 244, inside the face's 262; if a part grows, those below it must move.
        TextLabel* description =
            FitLabel(TopLeft(world, "text_Description", face, 214, 22, 420, 110), 40,
                     look::DarkText(), look::kBodyFace, TextAlign::MiddleLeft, true);

        SceneObject* bar = TopLeft(world, "progressBar", face, 214, 140, 420, 52);
        look::Shape(bar, look::Shade(shades, 2), ShapeKind::RoundedRect, 26);
        SceneObject* fillObject = look::Make(world, "image_ProgressBar", bar);
        fillObject->layout().Stretch(4, 4, 4, 4);
        Image* fill = look::Shape(fillObject, look::Shade(Colours::colours_Green, 2),
                                  ShapeKind::RoundedRect, 22);
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = 0;
        SceneObject* progressText = look::Make(world, "text_Progress", bar);
        progressText->layout().Stretch(16, 0, 16, 0);
        TextLabel* progress = FitLabel(progressText, 34, look::White(), look::kTitleFace,
                                       TextAlign::MiddleCenter, false);

        SceneObject* markers =
            TopLeft(world, "achievementIndicatorContainer", face, 214, 204, 420, kMarkerSize);

        SceneObject* reward = TopLeft(world, "rewardObj", face, 652, 26, 220, 70);
        SceneObject* gem = look::At(world, "Gem", reward, {0, 0.5f}, {10, 0}, {60, 60});
        look::Picture(gem, kGem);
        SceneObject* rewardText = look::Make(world, "text_Reward", reward);
        // The left inset of 80 keeps the amount clear of the gem.
        rewardText->layout().Stretch(80, 0, 0, 0);
        TextLabel* rewardLabel = FitLabel(rewardText, 52, look::Shade(shades, 4), look::kTitleFace,
                                          TextAlign::MiddleLeft, false);

        look::PressButton collect =
            look::MakeButton(world, "button_Collect", face, "Collect", Colours::colours_Green, 42);
        collect.root->layout().Place({1, 0}, {-28, 34}, {236, 112});
        collect.root->layout().pivot = {1, 0};
        // The same corner, offset, pivot and size as the collect button, so the waiting text takes
        // the button's place exactly; change both together.
        SceneObject* loading = look::At(world, "loading", face, {1, 0}, {-28, 34}, {236, 112});
        loading->layout().pivot = {1, 0};
        look::Label(loading, "Collecting\xE2\x80\xA6", 38, look::Shade(shades, 4), look::kTitleFace,
                    TextAlign::MiddleCenter);
        loading->SetActive(false);
        SceneObject* done = look::At(world, "completed", face, {1, 0.5f}, {-28, 0}, {236, 150});
        done->layout().pivot = {1, 0.5f};
        SceneObject* tick = look::At(world, "Tick", done, {0.5f, 1}, {0, 0}, {84, 84});
        look::Picture(tick, kTick);
        SceneObject* doneText = TopLeft(world, "text_Completed", done, 0, 90, 236, 56);
        look::Label(doneText, "Completed", 38, look::Shade(Colours::colours_Green, 4),
                    look::kTitleFace, TextAlign::MiddleCenter);
        done->SetActive(false);

        // The component comes after the parts it refers to, and its references are filled while
        // the root is still off. A new part that the row has to control needs its reference set
        // here too, before the final SetActive.
        auto* achievement = root.AddComponent<Achievement>(context);
        achievement->image_Icon = MakeRef(icon);
        achievement->text_Number = MakeRef(number);
        achievement->text_Description = MakeRef(description);
        achievement->completed = MakeRef(done);
        achievement->exclamationMark = MakeRef(alert);
        achievement->rewardObj = MakeRef(reward);
        achievement->text_Reward = MakeRef(rewardLabel);
        // The row makes one marker from this template for each level of its achievement, so a
        // ladder of three levels gives three children in the container.
        achievement->achievementIndicatorPrefab = IndicatorTemplate();
        achievement->achievementIndicatorContainer = MakeRef(markers);
        achievement->progressBar = MakeRef(bar);
        achievement->image_ProgressBar = MakeRef(fill);
        achievement->text_Progress = MakeRef(progress);
        achievement->button_Collect = MakeRef(collect.button);
        achievement->loading = MakeRef(loading);
        achievement->loginOverlayPrefab = loginPrompt;
        root.SetActive(true);
    });
}

}  // namespace

// The prompt is moved into the closure and copied from there into each row template, so the
// overlay template can be run more than once.
ObjectTemplate AchievementsOverlayTemplate(const GameContext& context, ObjectTemplate loginPrompt) {
    return ObjectTemplate(
        "AchievementsOverlay", [&context, loginPrompt = std::move(loginPrompt)](SceneObject& root) {
            World& world = root.world();
            // The overlay's OnCreate reads the three fields set below to build its rows, so it
            // must not run before they are set. The root therefore stays off until the end.
            root.SetActive(false);
            look::OverlayPanelStyle style;
            style.listSpacing = 24;
            const look::OverlayPanel parts =
                look::MakeOverlayPanel(world, root, context, "Achievements", style);
            auto* overlay = root.AddComponent<AchievementsOverlay>();
            overlay->achievementsData = &context.balance.achievementsData;
            overlay->container = MakeRef(parts.content);
            overlay->achievementPrefab = RowTemplate(context, loginPrompt);
            root.SetActive(true);
        });
}

}  // namespace orvane
