/*
 * Builds the prestige UI in code: the screen for one project, the list of projects with its rows,
 * and the wiring that turns an existing button into the way in. Each template's lambda hides the
 * root it is given, adds the component, fills in its references and only then activates the root,
 * so the component first becomes active fully wired. The templates nest: the button holds both
 * screens, the list holds the row, and the row holds the single screen again for its own button.
 * All of them capture the context by reference, so it must outlive the templates and whatever is
 * built from them.
 */
#include "game/screens/prestige/PrestigeScreens.h"

#include <string>
#include <utility>

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/OverlayHost.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/look/Look.h"
#include "game/screens/prestige/Prestige.h"

namespace orvane {

namespace {

// The body's parts hang from its top edge at fixed offsets, the lowest at -880. The 150 high Reset
// button there ends at -1030 even when measured from its top, so it fits; anything added further
// down needs a larger height.
constexpr float kSingleHeight = 1180;
constexpr float kRowHeight = 250;
constexpr const char* kPrestigeInfo =
    "Resetting starts this project again from its first phase, with every phase, helper and "
    "bonus gone. In return its output is multiplied for good. Its balance stays.";

// Makes an empty one-line label for a component to fill. Text that is too long shrinks instead of
// wrapping, down to half the given size: a label made at 56 may go to 28.
TextLabel* Text(World& world, SceneObject* parent, const std::string& name, Vector2 anchor,
                Vector2 position, Vector2 size, float fontSize, int face = look::kTitleFace,
                TextAlign align = TextAlign::MiddleCenter, Color color = look::DarkText()) {
    SceneObject* o = look::At(world, name, parent, anchor, position, size);
    TextLabel* label = look::Label(o, "", fontSize, color, face, align);
    label->autoFit = true;
    label->minSize = fontSize * 0.5f;
    label->maxSize = fontSize;
    label->wrap = false;
    return label;
}

// A bar: its frame and the fill that shows the progress.
SceneObject* ProgressBar(World& world, SceneObject* parent, Vector2 anchor, Vector2 position,
                         Vector2 size, Image*& inner) {
    // The bar is returned and the fill image comes back through `inner`, because the owning
    // component keeps a reference to both: one to show or hide the whole, one to move the
    // progress.
    SceneObject* bar = look::At(world, "progressBar", parent, anchor, position, size);
    look::Shape(bar, look::Shade(Colours::colours_Neutral, 1), ShapeKind::RoundedRect, size.y / 2);
    SceneObject* fill = look::Make(world, "progressBarInner", bar);
    fill->layout().Stretch(6, 6, 6, 6);
    // The fill sits 6 inside the frame on each side, so its radius is 6 smaller and the two curves
    // stay parallel. A bar 50 high gets 25 for the frame and 19 for the fill.
    inner = look::Shape(fill, look::Shade(Colours::colours_Purple, 2), ShapeKind::RoundedRect,
                        size.y / 2 - 6);
    inner->fillMethod = FillMethod::Horizontal;
    inner->fillAmount = 0;
    return bar;
}

// One row of the list. The root is given a height of its own, and a width offset of 0 adds nothing
// to what its anchors yield.
ObjectTemplate RowTemplate(const GameContext& context) {
    return ObjectTemplate("PrestigeProject", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.layout().sizeOffset = {0, kRowHeight};
        look::Shape(&root, look::Shade(Colours::colours_Purple, 1));
        auto* row = root.AddComponent<PrestigeProject>(context);
        // Points into the context's balance data instead of copying it, so that data has to stay
        // in place while rows exist.
        row->projectList = &context.balance.projectData;
        // A row's Reset button does not reset by itself: it opens this screen for the row's
        // project, where the reset is then made.
        row->prestigeSinglePrefab = PrestigeSingleTemplate(context);
        row->text_ProjectNumber =
            MakeRef(Text(world, &root, "text_ProjectNumber", {0, 0.5f}, {20, 0}, {80, 80}, 56));
        SceneObject* flag = look::At(world, "image_Flag", &root, {0, 0.5f}, {110, 40}, {120, 80});
        row->image_Flag = MakeRef(look::Picture(flag, ""));
        row->text_Country = MakeRef(Text(world, &root, "text_Country", {0, 0.5f}, {250, 50},
                                         {330, 70}, 48, look::kTitleFace, TextAlign::MiddleLeft));
        row->text_ProjectType =
            MakeRef(Text(world, &root, "text_ProjectType", {0, 0.5f}, {250, -10}, {330, 50}, 34,
                         look::kBodyFace, TextAlign::MiddleLeft));
        row->text_CurrentMultiplier = MakeRef(
            Text(world, &root, "text_CurrentMultiplier", {1, 0.5f}, {-330, 50}, {130, 70}, 44));
        SceneObject* arrow = look::At(world, "arrow", &root, {1, 0.5f}, {-250, 50}, {60, 60});
        look::Label(arrow, "\xE2\x86\x92", 48, look::DarkText(), look::kTitleFace,
                    TextAlign::MiddleCenter);
        row->arrow = MakeRef(arrow);
        // The next multiplier's label sits inside this holder, so switching the holder hides the
        // label as well.
        SceneObject* next = look::At(world, "nextLevel", &root, {1, 0.5f}, {-150, 50}, {130, 70});
        row->nextLevel = MakeRef(next);
        row->text_NextMultiplier =
            MakeRef(Text(world, next, "text_NextMultiplier", {0.5f, 0.5f}, {0, 0}, {130, 70}, 44));
        // Overlaps the space of the arrow and the next multiplier. The three are referenced
        // separately so that a maxed project can show this in place of the other two.
        SceneObject* max = look::At(world, "max", &root, {1, 0.5f}, {-200, 50}, {260, 70});
        look::Label(max, "MAX", 48, look::Shade(Colours::colours_Purple, 4), look::kTitleFace,
                    TextAlign::MiddleCenter);
        row->max = MakeRef(max);
        Image* inner = nullptr;
        row->progressBar =
            MakeRef(ProgressBar(world, &root, {0, 0.5f}, {250, -80}, {660, 50}, inner));
        // `inner` is null until ProgressBar has run, so this must stay after that call.
        row->progressBarInner = MakeRef(inner);
        look::PressButton reset =
            look::MakeButton(world, "button_Reset", &root, "Reset", Colours::colours_Purple, 40);
        reset.root->layout().Place({1, 0.5f}, {-24, -60}, {240, 100});
        // With the pivot on the button's right edge, the x offset of -24 is the gap to the row's
        // right edge, and the width of 240 extends leftwards from there.
        reset.root->layout().pivot = {1, 0.5f};
        row->button_Reset = MakeRef(reset.button);
        root.SetActive(true);
    });
}

}  // namespace

// The screen is built without a project; PrestigeSingle::Init chooses one later, so nothing here
// may depend on the project's data.
ObjectTemplate PrestigeSingleTemplate(const GameContext& context) {
    return ObjectTemplate("PrestigeSingle", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.AddComponent<PrestigeOverlay>();
        look::OverlayPanelStyle style;
        style.size = {980, 1400};
        const look::OverlayPanel parts =
            look::MakeOverlayPanel(world, root, context, "Prestige", style);
        SceneObject* body = look::Make(world, "Body", parts.content);
        body->layout().sizeOffset = {0, kSingleHeight};
        auto* screen = root.AddComponent<PrestigeSingle>(context);
        screen->projectList = &context.balance.projectData;
        SceneObject* flag = look::At(world, "image_Flag", body, {0.5f, 1}, {0, -20}, {240, 160});
        Image* flagImage = look::Picture(flag, "");
        screen->image_Flag = MakeRef(flagImage);
        screen->text_Country =
            MakeRef(Text(world, body, "text_Country", {0.5f, 1}, {0, -210}, {860, 90}, 72));
        screen->text_ProjectType = MakeRef(Text(world, body, "text_ProjectType", {0.5f, 1},
                                                {0, -290}, {860, 60}, 40, look::kBodyFace));
        // The available look: dimmed while the project is not ready.
        SceneObject* levels = look::At(world, "Levels", body, {0.5f, 1}, {0, -430}, {860, 200});
        Image* levelsBack = look::Shape(levels, look::Shade(Colours::colours_Purple, 2));
        // The cast makes this a reference to the Graphic base, which the fade list holds. Only the
        // panel's background is entered, so the labels on it are not part of the fade list.
        screen->availableAlphaSetter.toFade.push_back(MakeRef(static_cast<Graphic*>(levelsBack)));
        const Color white = look::White();
        screen->text_CurrentLevel =
            MakeRef(Text(world, levels, "text_CurrentLevel", {0, 0.5f}, {40, 45}, {300, 70}, 52,
                         look::kTitleFace, TextAlign::MiddleCenter, white));
        screen->text_CurrentMultiplier =
            MakeRef(Text(world, levels, "text_CurrentMultiplier", {0, 0.5f}, {40, -40}, {300, 80},
                         64, look::kTitleFace, TextAlign::MiddleCenter, white));
        SceneObject* arrow = look::At(world, "arrow", levels, {0.5f, 0.5f}, {0, 0}, {120, 120});
        look::Label(arrow, "\xE2\x86\x92", 96, white, look::kTitleFace, TextAlign::MiddleCenter);
        screen->arrow = MakeRef(arrow);
        SceneObject* next = look::At(world, "nextLevel", levels, {1, 0.5f}, {-40, 0}, {300, 200});
        // Pivoting on the right edge makes -40 the margin to the panel's right side, mirroring the
        // 40 used for the current level on the left.
        next->layout().pivot = {1, 0.5f};
        screen->nextLevel = MakeRef(next);
        screen->text_NextLevel =
            MakeRef(Text(world, next, "text_NextLevel", {0.5f, 0.5f}, {0, 45}, {300, 70}, 52,
                         look::kTitleFace, TextAlign::MiddleCenter, white));
        screen->text_NextMultiplier =
            MakeRef(Text(world, next, "text_NextMultiplier", {0.5f, 0.5f}, {0, -40}, {300, 80}, 64,
                         look::kTitleFace, TextAlign::MiddleCenter, white));
        SceneObject* info =
            look::At(world, "text_PrestigeInfo", body, {0.5f, 1}, {0, -660}, {860, 220});
        TextLabel* infoText = look::Label(info, kPrestigeInfo, 38, look::DarkText(),
                                          look::kBodyFace, TextAlign::MiddleCenter);
        // This is running text over several lines, unlike the labels from Text, which never wrap.
        // The reference is kept because the component swaps in another text once the project is
        // maxed.
        infoText->wrap = true;
        screen->text_PrestigeInfo = MakeRef(infoText);
        Image* inner = nullptr;
        screen->progressBar =
            MakeRef(ProgressBar(world, body, {0.5f, 1}, {0, -880}, {760, 70}, inner));
        screen->progressBarInner = MakeRef(inner);
        look::PressButton reset =
            look::MakeButton(world, "button_Reset", body, "Reset", Colours::colours_Purple, 56);
        // Placed at the same offset as the progress bar on purpose: the bar shows until the
        // project is ready and the button then takes its place, so the two must not be visible
        // together.
        reset.root->layout().Place({0.5f, 1}, {0, -880}, {480, 150});
        screen->button_Reset = MakeRef(reset.button);
        root.SetActive(true);
    });
}

// `host` is captured by value, as a Ref, so the template does not depend on the caller's variable;
// `context` is captured by reference.
ObjectTemplate PrestigeMainTemplate(const GameContext& context, Ref<OverlayHost> host) {
    return ObjectTemplate("PrestigeMain", [&context, host](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.AddComponent<PrestigeOverlay>();
        const look::OverlayPanel parts = look::MakeOverlayPanel(world, root, context, "Prestige");
        auto* list = root.AddComponent<PrestigeMain>(context);
        // The rows go straight into the panel's scrolling or plain content object, whichever the
        // default panel style makes, so no body is created here.
        list->container = MakeRef(parts.content);
        list->projectList = &context.balance.projectData;
        list->prestigeProjectPrefab = RowTemplate(context);
        list->host = host;
        root.SetActive(true);
    });
}

// Does nothing for a null button, which is what BuildFeatureButtons yields when the slot is
// absent. Otherwise the object is expected to carry a Button already.
void WirePrestigeButton(SceneObject* button, const GameContext& context, OverlayHost& host,
                        std::function<bool()> worldMapShown) {
    if (button == nullptr) {
        return;
    }
    // Wired while hidden, so its OnShow finds its button.
    const bool shown = button->active();
    button->SetActive(false);
    auto* prestige = button->AddComponent<PrestigeButton>(context);
    prestige->button = MakeRef(button->GetComponent<Button>());
    prestige->prefabSingle = PrestigeSingleTemplate(context);
    prestige->prefabMain = PrestigeMainTemplate(context, MakeRef(&host));
    // Kept as a function and not as a value, because the choice between list and single screen
    // depends on what is showing when the button is pressed, not on the state at wiring time.
    prestige->worldMapShown = std::move(worldMapShown);
    prestige->host = MakeRef(&host);
    // Puts back the earlier state instead of forcing the button visible: a feature button that was
    // built hidden stays hidden until its feature becomes available.
    button->SetActive(shown);
}

}  // namespace orvane
