/*
 * Builds the top bar's object tree and hands its parts to a TopBar component. Small helpers place
 * objects and make the round badges; the main function adds the band, flag, badges, names, gem
 * pill and amounts in turn, with placeholder texts. The component is attached near the end,
 * receives references to the labels and badges, and fills them from the context once the root is
 * active.
 */
#include "game/screens/project/TopBarTemplate.h"

#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/AmountLabel.h"
#include "game/kit/look/Look.h"
#include "game/screens/project/TopBar.h"

namespace orvane {

namespace {

constexpr const char* kGem = "emoji:\xf0\x9f\x92\x8e";
constexpr const char* kIconTick = "\xef\x80\x8c";  // icon font: check
constexpr float kBadgeSize = 50;

SceneObject* Placed(World& world, const char* name, SceneObject* parent, Vector2 anchor,
                    Vector2 position, Vector2 size) {
    SceneObject* o = look::Make(world, name, parent);
    o->layout().Place(anchor, position, size);
    return o;
}

// A round badge on the flag's lower corner; both badges share the spot, as at most one shows.
SceneObject* Badge(World& world, const char* name, SceneObject* flag, Color fill, Color edge) {
    // Anchored to the flag's lower right corner and pushed 14 right and 10 down, so the badge
    // overhangs the picture.
    SceneObject* badge = Placed(world, name, flag, {1, 0}, {14, -10}, {kBadgeSize, kBadgeSize});
    look::Shape(badge, edge, ShapeKind::Circle);
    SceneObject* face = look::Make(world, "Face", badge);
    // The outer circle has the edge colour and the face is inset by 4 on all sides: 50 - 8 = 42
    // across, which leaves a ring 4 wide.
    face->layout().Stretch(4, 4, 4, 4);
    look::Shape(face, fill, ShapeKind::Circle);
    return badge;
}

}  // namespace

SceneObject* BuildTopBar(World& world, SceneObject* parent, const GameContext& context) {
    const GameBalance& balance = context.balance;
    const Colours::Shades& blue = Colours::colours_Blue;
    SceneObject* root = look::Make(world, "TopBarPanel", parent);
    // Inactive until the component at the end has its references, because TopBar refreshes from
    // OnStart and writes to these labels.
    root->SetActive(false);
    root->layout().Stretch();

    // Reaches above the top edge so only the lower corners show rounded.
    SceneObject* band = look::Make(world, "Band", root);
    // The 40 units above the top edge equal the corner radius given to the band's shape below;
    // change the two together, or the upper curves may come into view.
    band->layout().Stretch(0, 0, 0, -40);
    look::CardShadow(world, band, 8);
    look::Shape(band, look::Shade(blue, 3), ShapeKind::RoundedRect, 40);

    SceneObject* flag = Placed(world, "image_Flag", root, {0, 1}, {28, -14}, {84, 84});
    Image* flagImage = look::Picture(flag, "");

    SceneObject* levelIndicator =
        Badge(world, "levelIndicator", flag, look::Shade(Colours::colours_Yellow, 2),
              look::Shade(Colours::colours_Yellow, 4));
    // The face is found by the name Badge gives it, so renaming it there breaks this lookup and
    // the one for the tick. The "2" matches the lowest level the bar ever writes, after one reset.
    TextLabel* levelNumber =
        look::Label(look::Make(world, "text_LevelNumber", levelIndicator->Find("Face")), "2", 30,
                    look::DarkText(), look::kTitleFace, TextAlign::MiddleCenter);
    // The face is 42 wide and the label's insets leave 38, so a longer level number shrinks from
    // 30 down to 16 to fit.
    levelNumber->autoFit = true;
    levelNumber->minSize = 16;
    levelNumber->object().layout().Stretch(2, 0, 2, 0);
    // Both badges start hidden; TopBar::Refresh decides from the save which one, if either,
    // appears.
    levelIndicator->SetActive(false);

    SceneObject* completed =
        Badge(world, "projectCompleted", flag, look::Shade(Colours::colours_Green, 2),
              look::Shade(Colours::colours_Green, 4));
    SceneObject* tick = look::Make(world, "Tick", completed->Find("Face"));
    tick->layout().Stretch();
    look::Label(tick, kIconTick, 26, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
    completed->SetActive(false);

    // The text column starts at 132: the flag begins at 28 and is 84 wide, so it ends at 112 and
    // leaves a gap of 20. The project name below uses the same left edge.
    TextLabel* country =
        look::Label(Placed(world, "text_CountryName", root, {0, 1}, {132, -12}, {470, 44}), "", 38,
                    look::White(), look::kTitleFace);
    country->autoFit = true;
    country->minSize = 22;
    country->wrap = false;
    TextLabel* projectName =
        look::Label(Placed(world, "text_ProjectName", root, {0, 1}, {132, -58}, {470, 36}), "", 30,
                    look::Shade(blue, 1));
    projectName->autoFit = true;
    projectName->minSize = 18;
    projectName->wrap = false;

    // Gems: a dark pill with the gem, the balance and the shop's "+".
    SceneObject* gems = Placed(world, "Gems", root, {1, 1}, {-24, -16}, {280, 72});
    // A radius of 36 is half the height of 72, which turns the ends into half circles.
    look::Shape(gems, look::Shade(blue, 4), ShapeKind::RoundedRect, 36);
    look::Picture(Placed(world, "image_Gem", gems, {0, 0.5f}, {10, 0}, {56, 56}), kGem);
    SceneObject* gemText = look::Make(world, "text_SuperTamselsTotal", gems);
    // The insets keep the balance clear of its neighbours: the gem ends at 10 + 56 = 66 on the
    // left, and the button takes 6 + 62 = 68 on the right. That leaves 280 - 72 - 78 = 130 for the
    // text, hence the automatic fit.
    gemText->layout().Stretch(72, 0, 78, 0);
    TextLabel* gemTotal =
        look::Label(gemText, "0", 38, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
    gemTotal->autoFit = true;
    gemTotal->minSize = 20;
    gemTotal->wrap = false;
    look::PressButton shop =
        look::MakeButton(world, "shopButton", gems, "+", Colours::colours_Green, 44);
    shop.root->layout().Place({1, 0.5f}, {-6, 0}, {62, 62});
    // Half of 62, so the button is a circle; the face inside it gets a radius 4 smaller.
    shop.root->GetComponent<Image>()->cornerRadius = 31;
    shop.faceImage->cornerRadius = 27;

    // The coins, large, with the rate underneath.
    TextLabel* total =
        look::Label(Placed(world, "text_TamselsTotal", root, {0.5f, 0}, {0, 50}, {620, 64}), "#0",
                    64, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
    total->autoFit = true;
    total->minSize = 32;
    total->wrap = false;
    MarkAmountLabel(total);
    // The rate sits at 12 with a height of 38, so its top is at 50, exactly where the total above
    // it begins. Moving or resizing one means adjusting the other.
    TextLabel* rate =
        look::Label(Placed(world, "text_TamselsOutput", root, {0.5f, 0}, {0, 12}, {600, 38}),
                    "#0 /s", 30, look::Shade(blue, 1), look::kTitleFace, TextAlign::MiddleCenter);
    rate->wrap = false;
    MarkAmountLabel(rate);

    // TopBar keeps the context by reference and a pointer to the balance's project data, so both
    // must outlive the bar.
    auto* bar = root->AddComponent<TopBar>(context);
    bar->text_TamselsTotal = MakeRef(total);
    bar->text_TamselsOutput = MakeRef(rate);
    bar->text_SuperTamselsTotal = MakeRef(gemTotal);
    bar->levelIndicator = MakeRef(levelIndicator);
    bar->text_LevelNumber = MakeRef(levelNumber);
    bar->text_CountryName = MakeRef(country);
    bar->text_ProjectName = MakeRef(projectName);
    bar->projectList = &balance.projectData;
    bar->projectCompleted = MakeRef(completed);
    bar->image_Flag = MakeRef(flagImage);
    root->SetActive(true);
    return root;
}

}  // namespace orvane
