/*
 * Builds the world map's objects in code and connects them to the components that run them. The
 * bottom bar's button receives a template of the whole screen; when that template is built it lays
 * out the panel, the scrolling map, one marker and pin per country, the edge columns and the
 * buttons, then hands references to the map component. The edge indicators are a second template,
 * given to that component to create from. Objects are kept inactive until their references are
 * set. The context is held by reference throughout, so it must outlive the templates and what they
 * build.
 */
#include "game/screens/map/WorldMapScreens.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/OverlayHost.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/kit/look/ColourSetter.h"
#include "game/kit/look/Look.h"
#include "game/screens/map/WorldMap.h"
#include "game/screens/map/WorldMapArt.h"
#include "game/screens/map/WorldMapProjectNotification.h"

namespace orvane {

namespace {

// With the insets below, the viewport comes to 1040 - 2 x 24 = 992 wide and 1660 - 150 - 200 =
// 1310 high, smaller than the map both ways.
constexpr Vector2 kPanelSize{1040, 1660};
// The map leaves the project screen's bottom bar uncovered: prestige opens from it over the map.
constexpr float kBottomBarHeight = 180;
// Half the height, 95, is taken off the leader line's length. Half the width, 230, goes into the
// test for pins near the map's right edge: the shift is asked for when the pin's right side passes
// 4200 - 100 = 4100.
constexpr Vector2 kPinSize{460, 190};
// The top strip outside the viewport holds the title and close button, and the bottom one the
// collect-all button; changing these distances means checking that those still fit.
constexpr float kViewportInset = 24;
constexpr float kViewportTop = 150;
constexpr float kViewportBottom = 200;
constexpr float kNotificationSize = 124;

// Makes a one-line label placed from its parent's top-left corner, so y values go negative
// downwards. Wrapping is off and the size may shrink to half, for instance from 48 to 24, so that
// a long name or amount stays on its line.
TextLabel* PinText(World& world, SceneObject* parent, const std::string& name, Vector2 position,
                   Vector2 size, float fontSize, int face = look::kTitleFace) {
    SceneObject* o = look::At(world, name, parent, {0, 1}, position, size);
    TextLabel* label = look::Label(o, "", fontSize, look::White(), face, TextAlign::MiddleLeft);
    label->autoFit = true;
    label->minSize = fontSize * 0.5f;
    label->maxSize = fontSize;
    label->wrap = false;
    return label;
}

// One country: its marker dot at the spot and the pin of its project beside it.
void BuildCountry(World& world, SceneObject* map, const GameContext& context, CountryName name,
                  int index) {
    const MapSpot spot = CountrySpot(index);
    // Spots are measured downwards from the map's top-left corner while the layout's y points up,
    // hence the minus sign.
    SceneObject* marker = look::At(world, std::string("Country_") + CountryNameName(name), map,
                                   {0, 1}, {spot.x, -spot.y}, {40, 40});
    // Centred on the spot, so the 40-unit dot covers it evenly and its middle is the point that
    // the pin and the leader are measured from.
    marker->layout().pivot = {0.5f, 0.5f};
    look::Shape(marker, look::Shade(Colours::colours_Red, 2), ShapeKind::Circle);
    auto* country = marker->AddComponent<Country>();
    country->countryName = name;
    const MapSpot offset = PinOffset(index);
    // A thin line from a pin that stands aside back to its marker.
    const float reach = std::hypot(offset.x, offset.y) - kPinSize.y / 2;
    // A pin straight above or below its marker gets no line. Otherwise the length is the distance
    // less half the pin's height: an offset of (300, 400) gives 500 - 95 = 405. A pin too close
    // would give zero or less, and is left without a line too.
    if (offset.x != 0 && reach > 0) {
        SceneObject* leader = look::At(world, "Leader", marker, {0.5f, 0.5f}, {0, 0}, {reach, 6});
        // Turning about the middle of its left end keeps the line's start on the marker's centre
        // at any angle.
        leader->layout().pivot = {0, 0.5f};
        // atan2 gives radians and the layout takes degrees; 57.29578 is 180 divided by pi. The
        // offset has y up, as the layout does, so its sign is not changed.
        leader->layout().rotation = std::atan2(offset.y, offset.x) * 57.29578f;
        look::Shape(leader, look::Shade(Colours::colours_Red, 3), ShapeKind::Rect);
    }
    SceneObject* position =
        look::At(world, "projectPosition", marker, {0.5f, 0.5f}, {offset.x, offset.y}, kPinSize);
    position->layout().pivot = {0.5f, 0.5f};
    // The pin is made as this object's first child, and the screen's tests find it there, so
    // anything added beside it should come after.
    country->projectPosition = MakeRef(position);

    SceneObject* pinObject = look::Make(world, "WorldMapProject", position);
    pinObject->layout().Stretch();
    // Holds the images to recolour in two groups, the darker edge and the lighter face. An image
    // left out of both would keep the green given here.
    auto* colours = pinObject->AddComponent<ColourSetter>();
    Image* edge = look::Shape(pinObject, look::Shade(Colours::colours_WorldMapGreen, 4));
    colours->images_Colour4.push_back(MakeRef<Graphic>(edge));
    SceneObject* face = look::Make(world, "Face", pinObject);
    // Stops 8 units short of the bottom, so a strip of the edge colour shows under the face.
    face->layout().Stretch(0, 8, 0, 0);
    Image* faceImage = look::Shape(face, look::Shade(Colours::colours_WorldMapGreen, 2));
    colours->images_Colour2.push_back(MakeRef<Graphic>(faceImage));
    // The whole face takes the press for the main button, not just the labels on it.
    faceImage->hitTarget = true;
    auto* main = face->AddComponent<Button>();
    auto* pin = pinObject->AddComponent<WorldMapProject>(context);
    pin->colourSetter = MakeRef(colours);
    pin->button_Main = MakeRef(main);
    // A plain pointer into the context's balance data, not a copy: the pin sees later changes to
    // the list but depends on it staying in place.
    pin->projectList = &context.balance.projectData;
    // A pin whose right side would reach the map's edge makes room for its buy button.
    pin->posShiftRequired = spot.x + offset.x + kPinSize.x / 2 > kMapWidth - 100;
    pin->text_ProjectNumber =
        MakeRef(PinText(world, face, "text_ProjectNumber", {16, -12}, {60, 60}, 48));
    SceneObject* flag = look::At(world, "image_Flag", face, {0, 1}, {80, -14}, {84, 56});
    pin->image_Flag = MakeRef(look::Picture(flag, ""));
    pin->text_Country = MakeRef(PinText(world, face, "text_Country", {176, -10}, {270, 60}, 44));
    pin->text_ProjectType = MakeRef(
        PinText(world, face, "text_ProjectType", {16, -76}, {430, 40}, 30, look::kBodyFace));
    // The lower strip. It starts 118 below the face's top and is 64 high, ending at 182, which is
    // the pin's 190 less the 8 of edge beneath the face.
    SceneObject* normal =
        look::At(world, "rightSideBackgroundNormal", face, {0, 1}, {0, -118}, {kPinSize.x, 64});
    pin->rightSideBackgroundNormal = MakeRef(normal);
    // Same place and size as the normal strip, so the two are alternatives and switching between
    // them does not move the pin's layout.
    SceneObject* before = look::At(world, "rightSideBackgroundBeforePurchase", face, {0, 1},
                                   {0, -118}, {kPinSize.x, 64});
    pin->rightSideBackgroundBeforePurchase = MakeRef(before);
    // A child of the normal strip that fills it, so hiding that strip hides the earnings with it.
    SceneObject* bought =
        look::At(world, "projectPurchased", normal, {0, 0}, {0, 0}, {kPinSize.x, 64});
    bought->layout().Stretch();
    pin->projectPurchased = MakeRef(bought);
    pin->text_Earnings = MakeRef(PinText(world, bought, "text_Earnings", {16, 0}, {230, 60}, 40));
    pin->text_EarningsPerSecond = MakeRef(
        PinText(world, bought, "text_EarningsPerSecond", {246, 0}, {200, 60}, 32, look::kBodyFace));
    SceneObject* locked = look::At(world, "locked", face, {1, 1}, {-12, -12}, {64, 64});
    locked->layout().pivot = {1, 1};
    look::Picture(locked, "emoji:\xF0\x9F\x94\x92");
    pin->locked = MakeRef(locked);

    // Attached to the pin and not to its face, which makes it a sibling of the main button and not
    // a part of it.
    look::PressButton unlock =
        look::MakeButton(world, "button_Unlock", pinObject, "", Colours::colours_Green, 40);
    // On the pin's lower right, where the earnings show once it is bought.
    unlock.root->layout().Place({1, 0}, {-12, 12}, {250, 100});
    // The button is made with an empty caption, which becomes the cost label here.
    auto* priced = unlock.root->AddComponent<ButtonWithCost>(context);
    priced->text_Cost = MakeRef(unlock.caption);
    // Both the button's own image and its face are listed, so they fade together; with one
    // missing, half the button would stay solid.
    priced->alphaSetter.toFade = {MakeRef<Graphic>(unlock.root->GetComponent<Image>()),
                                  MakeRef<Graphic>(unlock.faceImage)};
    pin->button_Unlock = MakeRef(priced);
    AddAffordableBadge(world, *priced, *unlock.root, 48);
}

// One edge indicator: a round badge with the flag, a pointer that turns towards the pin, the
// pin's lock and an alert mark on the side that faces the map.
ObjectTemplate NotificationTemplate(const GameContext& context) {
    // The function runs when an indicator is created, later than this call, and it captured the
    // context by reference.
    return ObjectTemplate("WorldMapProjectNotification", [&context](SceneObject& root) {
        World& world = root.world();
        // Inactive while it is put together, so nothing that runs on activation finds empty
        // references. The last line of the function switches it on.
        root.SetActive(false);
        root.layout().Place({0.5f, 1}, {0, 0}, {kNotificationSize, kNotificationSize});
        // The looks sit below the root so that they can be hidden while the root, which carries
        // the component, stays active and can show them again.
        SceneObject* visuals = look::Make(world, "visuals", &root);
        visuals->layout().Stretch();
        auto* colours = visuals->AddComponent<ColourSetter>();

        // An empty pivot at the badge's centre. The tip is its child, 124 / 2 - 6 = 56 units to
        // the right, so turning this object swings the tip round the badge, and a rotation of 0
        // points east.
        SceneObject* arrow = look::At(world, "arrow", visuals, {0.5f, 0.5f}, {0, 0}, {1, 1});
        arrow->layout().pivot = {0.5f, 0.5f};
        SceneObject* tip =
            look::At(world, "Tip", arrow, {0.5f, 0.5f}, {kNotificationSize / 2 - 6, 0}, {44, 44});
        tip->layout().pivot = {0.5f, 0.5f};
        // A square turned by 45 degrees has a corner facing outwards. Half its diagonal is about
        // 31, so the point reaches some 87 units from the centre, against the ring's radius of 56.
        tip->layout().rotation = 45;
        Image* tipImage =
            look::Shape(tip, look::Shade(Colours::colours_WorldMapGreen, 4), ShapeKind::Rect);
        colours->images_Colour4.push_back(MakeRef<Graphic>(tipImage));

        SceneObject* ring = look::Make(world, "Ring", visuals);
        ring->layout().Stretch(6, 6, 6, 6);
        Image* ringImage =
            look::Shape(ring, look::Shade(Colours::colours_WorldMapGreen, 4), ShapeKind::Circle);
        // The ring and not the face takes the press, so the rim around the flag counts as part of
        // the button.
        ringImage->hitTarget = true;
        colours->images_Colour4.push_back(MakeRef<Graphic>(ringImage));
        auto* press = ring->AddComponent<Button>();
        SceneObject* face = look::Make(world, "Face", ring);
        face->layout().Stretch(8, 8, 8, 8);
        Image* faceImage =
            look::Shape(face, look::Shade(Colours::colours_WorldMapGreen, 2), ShapeKind::Circle);
        colours->images_Colour2.push_back(MakeRef<Graphic>(faceImage));
        SceneObject* flag = look::At(world, "image_Flag", face, {0.5f, 0.5f}, {0, 0}, {72, 48});
        flag->layout().pivot = {0.5f, 0.5f};
        Image* flagImage = look::Picture(flag, "");

        SceneObject* locked = look::At(world, "locked", visuals, {0.5f, 0.5f}, {38, -38}, {50, 50});
        locked->layout().pivot = {0.5f, 0.5f};
        look::Picture(locked, "emoji:\xF0\x9F\x94\x92");
        // Authored for the right-hand column, towards the map; mirrored on the left.
        SceneObject* alert =
            look::At(world, "exclamationMark", visuals, {0.5f, 0.5f}, {-44, 44}, {52, 52});
        alert->layout().pivot = {0.5f, 0.5f};
        look::Shape(alert, look::White(), ShapeKind::Circle);
        SceneObject* alertFace = look::Make(world, "Face", alert);
        alertFace->layout().Stretch(4, 4, 4, 4);
        look::Shape(alertFace, look::Shade(Colours::colours_Red, 3), ShapeKind::Circle);
        look::Label(alertFace, "!", 40, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
        // Starts hidden, so an alert does not flash up before the component has worked out whether
        // it is due.
        alert->SetActive(false);

        auto* notification = root.AddComponent<WorldMapProjectNotification>(context);
        notification->visuals = MakeRef(visuals);
        notification->exclamationMark = MakeRef(alert);
        notification->locked = MakeRef(locked);
        notification->arrow = MakeRef(arrow);
        notification->image_Flag = MakeRef(flagImage);
        notification->button = MakeRef(press);
        notification->colourSetter = MakeRef(colours);
        notification->projectList = &context.balance.projectData;
        root.SetActive(true);
    });
}

// A screen-edge column over the map's viewport that stacks the shown edge indicators.
SceneObject* NotificationColumn(World& world, SceneObject* panel, const std::string& name,
                                float anchorX) {
    // 24 + 8 = 32 units in from the panel's side, which puts the column just inside the viewport's
    // edge. The sign depends on the side: plus for the left column, minus for the right.
    const float inset = kViewportInset + 8;
    SceneObject* column =
        look::At(world, name, panel, {anchorX, 1},
                 {anchorX > 0 ? -inset : inset, -kViewportTop - 16}, {kNotificationSize, 0});
    // The anchor's x, 0 or 1, serves as the pivot too, so either column lies inwards from its own
    // side.
    column->layout().pivot = {anchorX, 1};
    auto* list = column->AddComponent<VerticalList>();
    list->spacing = 18;
    list->stretchChildren = false;
    return column;
}

}  // namespace

ObjectTemplate WorldMapTemplate(const GameContext& context, ObjectTemplate bonusDisplayPrefab) {
    // The bonus template is captured by value, as the caller's copy may be gone by the time the
    // screen is built; the context is captured by reference.
    return ObjectTemplate("WorldMap", [&context, bonusDisplayPrefab](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        SimpleEntryAnimVert* slide = nullptr;
        SceneObject* panel =
            look::MakeOverlayBackdrop(world, root, context, kPanelSize, DrawLayer::Overlay, slide);
        // Set after the backdrop is made, so that this stretch is the one that holds. It lifts the
        // lower edge by the bar's 180 units.
        root.layout().Stretch(0, kBottomBarHeight, 0, 0);
        // Goes with the uncovered bar: the backdrop must not claim input for the whole display, or
        // the bar's buttons would be visible but dead.
        if (Image* dim = root.GetComponent<Image>()) {
            dim->modal = false;
        }
        look::Shape(panel, look::White());
        SceneObject* title = look::At(world, "Title", panel, {0.5f, 1}, {0, -30}, {700, 100});
        look::Label(title, "World Map", 64, look::DarkText(), look::kTitleFace,
                    TextAlign::MiddleCenter);
        look::PressButton close =
            look::MakeButton(world, "button_Close", panel, "\xC3\x97", Colours::colours_Red, 64);
        close.root->layout().Place({1, 1}, {-24, -24}, {110, 110});
        close.root->layout().pivot = {1, 1};

        SceneObject* view = look::Make(world, "Viewport", panel);
        view->layout().Stretch(kViewportInset, kViewportBottom, kViewportInset, kViewportTop);
        // The sea takes the drags that start on it (and on the land, which takes none).
        look::Shape(view, MapOceanColour(), ShapeKind::RoundedRect, look::kCardRadius)->hitTarget =
            true;
        // The map is far larger than the viewport and would otherwise be drawn across the title
        // and the collect-all strip.
        view->AddComponent<ClipRect>();
        auto* scroll = view->AddComponent<ScrollView>();
        scroll->horizontal = true;
        SceneObject* map = look::Make(world, "Map", view);
        // Fixed by its top-left corner, the same corner that the country spots are measured from.
        map->layout().anchorMin = {0, 1};
        map->layout().anchorMax = {0, 1};
        map->layout().pivot = {0, 1};
        map->layout().sizeOffset = {kMapWidth, kMapHeight};
        // Goes in before the countries, so the markers and pins come later among the map's
        // children than the land beneath them.
        BuildMapLand(world, map);
        scroll->content = MakeRef(map);
        // The index serves as both the country's value and the key to its spot and pin offset, so
        // the country values must run from 0 without gaps.
        for (int i = 0; i < kCountryCount; ++i) {
            BuildCountry(world, map, context, static_cast<CountryName>(i), i);
        }

        look::PressButton collect = look::MakeButton(world, "button_CollectAll", panel,
                                                     "Collect all", Colours::colours_Green, 52);
        // Reaches from 40 to 170 units above the panel's bottom, inside the 200 left free under
        // the viewport.
        collect.root->layout().Place({0.5f, 0}, {0, 40}, {520, 130});
        collect.root->layout().pivot = {0.5f, 0};

        // The columns hang on the panel and not on the map, so the indicators keep their place at
        // the edge while the map scrolls and are not cut off by the viewport.
        SceneObject* left = NotificationColumn(world, panel, "notificationContainerLeft", 0);
        SceneObject* right = NotificationColumn(world, panel, "notificationContainerRight", 1);

        auto* worldMap = root.AddComponent<WorldMap>(context);
        worldMap->notificationPrefab = NotificationTemplate(context);
        worldMap->notificationContainerLeft = MakeRef(left);
        worldMap->notificationContainerRight = MakeRef(right);
        worldMap->bonusDisplayPrefab = bonusDisplayPrefab;
        // The bonus display goes under the screen's root, outside the clipped viewport.
        worldMap->bonusDisplayParent = MakeRef(&root);
        worldMap->button_CollectAll = MakeRef(collect.button);
        worldMap->scrollRect = MakeRef(scroll);
        worldMap->projectList = &context.balance.projectData;
        // Has to follow the loop that builds the countries, since it gathers the ones that exist
        // at this moment.
        worldMap->FindCountries();
        // The handler keeps a reference that it checks, not a bare pointer, so a click after the
        // map component has gone does nothing.
        close.button->onClick.Connect([ref = MakeRef(worldMap)] {
            if (WorldMap* m = ref.Get()) {
                m->Exit();
            }
        });
        root.SetActive(true);
    });
}

void WireWorldMapButton(SceneObject* button, const GameContext& context, OverlayHost& host,
                        ObjectTemplate bonusDisplayPrefab) {
    // A bar without a map button is accepted: nothing is wired and the template is dropped.
    if (button == nullptr) {
        return;
    }
    auto* map = button->AddComponent<WorldMapButton>(context);
    map->projectList = &context.balance.projectData;
    map->host = MakeRef(&host);
    // This stores the recipe for the screen and builds none of it yet. The bonus template is moved
    // on, so it must not be used below.
    map->worldMapPrefab = WorldMapTemplate(context, std::move(bonusDisplayPrefab));
    // A "!" badge in a white ring, so it reads on any button colour and not by colour alone.
    SceneObject* alert =
        look::At(button->world(), "exclamationMark", button, {1, 1}, {0, 0}, {60, 60});
    // Overhangs the button's top-right corner: of the badge's 60 units, 0.7 x 60 = 42 lie inside
    // the corner and 18 outside, in both directions.
    alert->layout().pivot = {0.7f, 0.7f};
    look::Shape(alert, look::White(), ShapeKind::Circle);
    SceneObject* face = look::Make(button->world(), "Face", alert);
    face->layout().Stretch(5, 5, 5, 5);
    look::Shape(face, look::Shade(Colours::colours_Red, 3), ShapeKind::Circle);
    look::Label(face, "!", 42, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
    // Hidden until the button's component finds a project that can be bought.
    alert->SetActive(false);
    map->exclamationMark = MakeRef(alert);
}

}  // namespace orvane
