/*
 * Builds the objects of the boosts overlay and of the main window's boost badge, and wires their
 * parts into the components that run them. The overlay template makes the panel, two card sections
 * and an empty message, then hands BoostsList references to them and a template for each kind of
 * card. Both card templates share CardFace and CardText. A template switches its root off while it
 * builds and on again at the end, so the root becomes active with its references set. The badge is
 * built at once instead, under a given parent.
 */
#include "game/screens/boosts/BoostsScreens.h"

#include <string>

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/look/ColourSetter.h"
#include "game/kit/look/Look.h"
#include "game/screens/boosts/ActiveBoost.h"
#include "game/screens/boosts/Boost.h"
#include "game/screens/boosts/BoostsList.h"
#include "game/screens/boosts/CurrentBoostDisplay.h"

namespace orvane {

namespace {

constexpr float kPanelWidth = 980;
constexpr float kPanelHeight = 1560;
// Card heights include the 8 units of coloured edge below the face, so the faces are 202 and 182
// high. The lowest text ends at 118 + 60 = 178 on an owned card and at 96 + 64 = 160 on a running
// one; check both when changing a height.
constexpr float kOwnedCardHeight = 210;
constexpr float kRunningCardHeight = 190;
constexpr float kHeaderHeight = 84;

// Graphics that take one shade of the card's colour.
struct Shaded {
    ColourSetter* setter;
    void Add(Graphic* graphic, int shade) {
        auto ref = MakeRef(graphic);
        switch (shade) {
            case 1:
                setter->images_Colour1.push_back(ref);
                break;
            case 2:
                setter->images_Colour2.push_back(ref);
                break;
            case 3:
                setter->images_Colour3.push_back(ref);
                break;
            default:
                setter->images_Colour4.push_back(ref);
                break;
        }
    }
};

// A coloured card: the darkest shade as its lower edge, the main shade above it; the icon
// sits in a white circle at its left. Returns the face the parts go on.
SceneObject* CardFace(World& world, SceneObject& root, Shaded& shaded, Image*& icon,
                      std::vector<Ref<Graphic>>* fade) {
    // The edge fills the whole card and the face on top of it stops 8 units short of the bottom,
    // which leaves the darker strip visible. The blue shades are starting colours; shaded puts
    // both images in the setter's lists for shades 4 and 2.
    Image* edge = look::Shape(&root, look::Shade(Colours::colours_Blue, 4));
    shaded.Add(edge, 4);
    SceneObject* face = look::Make(world, "Face", &root);
    face->layout().Stretch(0, 8, 0, 0);
    Image* faceImage = look::Shape(face, look::Shade(Colours::colours_Blue, 2));
    shaded.Add(faceImage, 2);
    SceneObject* circle = look::At(world, "IconCircle", face, {0, 0.5f}, {28, 0}, {150, 150});
    Image* circleImage = look::Shape(circle, look::White(), ShapeKind::Circle);
    SceneObject* iconObject = look::At(world, "image_Icon", circle, {0.5f, 0.5f}, {0, 0}, {96, 96});
    icon = look::Picture(iconObject, "");
    // Owned cards pass their fade list; running cards pass null and register nothing to fade. The
    // white circle and the icon join the fade but take no shade.
    if (fade != nullptr) {
        for (Graphic* g : {static_cast<Graphic*>(edge), static_cast<Graphic*>(faceImage),
                           static_cast<Graphic*>(circleImage), static_cast<Graphic*>(icon)}) {
            fade->push_back(MakeRef(g));
        }
    }
    return face;
}

// Makes a one-line label placed from the face's top-left corner, with top counted downwards, hence
// the minus sign on the y offset. Text too wide for its box shrinks instead of wrapping, down to
// 60% of size: the factor on an owned card goes from 80 to no less than 48.
TextLabel* CardText(World& world, SceneObject* face, const std::string& name, float left, float top,
                    float width, float height, float size, int fontFace,
                    TextAlign align = TextAlign::MiddleLeft) {
    SceneObject* o = look::Make(world, name, face);
    o->layout().anchorMin = {0, 1};
    o->layout().anchorMax = {0, 1};
    o->layout().pivot = {0, 1};
    o->layout().anchoredPosition = {left, -top};
    o->layout().sizeOffset = {width, height};
    TextLabel* label = look::Label(o, "", size, look::White(), fontFace, align);
    label->autoFit = true;
    label->minSize = size * 0.6f;
    label->maxSize = size;
    label->wrap = false;
    return label;
}

// One owned boost item: factor, length, uses left and the activate button.
ObjectTemplate OwnedBoostTemplate(const GameContext& context) {
    // The lambda keeps a reference to context, not a copy, so context must still exist whenever a
    // card is made from the template.
    return ObjectTemplate("Boost", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.layout().sizeOffset = {0, kOwnedCardHeight};
        auto* colours = root.AddComponent<ColourSetter>();
        Shaded shaded{colours};
        // Added before the face is built, because CardFace appends straight to this component's
        // fade list.
        auto* card = root.AddComponent<Boost>(context);
        Image* icon = nullptr;
        SceneObject* face = CardFace(world, root, shaded, icon, &card->alphaSetter.toFade);
        TextLabel* multiplier =
            CardText(world, face, "text_Multiplier", 200, 22, 300, 96, 80, look::kTitleFace);
        // The time's box ends at 204 + 160 = 364, and the count's box runs from 370 to 540. The
        // button takes 300 + 36 = 336 units from the right, so the two sides stay apart while the
        // face is at least 876 wide.
        TextLabel* time =
            CardText(world, face, "text_Time", 204, 118, 160, 60, 44, look::kBodyFace);
        TextLabel* count =
            CardText(world, face, "text_Count", 370, 118, 170, 60, 40, look::kBodyFace);
        look::PressButton activate = look::MakeButton(world, "button_Activate", face, "Activate",
                                                      Colours::colours_Green, 44);
        activate.root->layout().Place({1, 0.5f}, {-36, 0}, {300, 124});
        activate.root->layout().pivot = {1, 0.5f};
        // Takes the same rectangle as the activate button, so either can stand in the other's
        // place; the button starts shown and this starts hidden.
        SceneObject* loading = look::At(world, "loading", face, {1, 0.5f}, {-36, 0}, {300, 124});
        loading->layout().pivot = {1, 0.5f};
        TextLabel* waitText = look::Label(loading, "Activating\xE2\x80\xA6", 40, look::White(),
                                          look::kTitleFace, TextAlign::MiddleCenter);
        loading->SetActive(false);
        // With the four graphics from CardFace this makes ten. A graphic added to the card later
        // must be listed here too, or it is left out of the fade.
        for (Graphic* g :
             {static_cast<Graphic*>(multiplier), static_cast<Graphic*>(time),
              static_cast<Graphic*>(count), static_cast<Graphic*>(activate.faceImage),
              static_cast<Graphic*>(activate.caption), static_cast<Graphic*>(waitText)}) {
            card->alphaSetter.toFade.push_back(MakeRef(g));
        }
        card->text_Time = MakeRef(time);
        card->text_Multiplier = MakeRef(multiplier);
        card->text_Count = MakeRef(count);
        card->button_Activate = MakeRef(activate.button);
        card->colourSetter = MakeRef(colours);
        card->image_Icon = MakeRef(icon);
        card->loading = MakeRef(loading);
        card->errorMessagePrefab = ErrorPopupTemplate();
        root.SetActive(true);
    });
}

// One running boost: title, factor and the time it has left.
ObjectTemplate RunningBoostTemplate(const GameContext& context) {
    return ObjectTemplate("ActiveBoost", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.layout().sizeOffset = {0, kRunningCardHeight};
        auto* colours = root.AddComponent<ColourSetter>();
        Shaded shaded{colours};
        Image* icon = nullptr;
        SceneObject* face = CardFace(world, root, shaded, icon, nullptr);
        TextLabel* title =
            CardText(world, face, "text_Title", 200, 24, 440, 70, 52, look::kTitleFace);
        TextLabel* multiplier =
            CardText(world, face, "text_Multiplier", 200, 96, 300, 64, 48, look::kBodyFace);
        // The time box takes 270 + 36 = 306 units from the right and the title ends at 200 + 440 =
        // 640, so they stay clear of each other while the face is at least 946 wide.
        SceneObject* timeBox = look::At(world, "TimeBox", face, {1, 0.5f}, {-36, 0}, {270, 112});
        timeBox->layout().pivot = {1, 0.5f};
        // Kept out of shaded: the card reaches this image through image_TimeBack instead of the
        // setter's lists.
        Image* timeBack = look::Shape(timeBox, look::Shade(Colours::colours_Blue, 4),
                                      ShapeKind::RoundedRect, look::kButtonRadius);
        SceneObject* timeText = look::Make(world, "text_Time", timeBox);
        timeText->layout().Stretch(12, 0, 12, 0);
        TextLabel* time =
            look::Label(timeText, "", 48, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
        time->autoFit = true;
        time->minSize = 28;
        time->maxSize = 48;
        time->wrap = false;
        auto* card = root.AddComponent<ActiveBoost>(context);
        card->text_Time = MakeRef(time);
        card->text_Multiplier = MakeRef(multiplier);
        card->text_Title = MakeRef(title);
        card->colourSetter = MakeRef(colours);
        card->image_Icon = MakeRef(icon);
        card->image_TimeBack = MakeRef(timeBack);
        root.SetActive(true);
    });
}

// A titled section of the list: its header and the container its cards are made in.
SceneObject* Section(World& world, SceneObject* content, const std::string& name,
                     const std::string& title, SceneObject*& container) {
    // Header and cards share one parent, so switching off the returned section hides both. The
    // section's own list keeps 16 units between the header and the container, and the container's
    // list keeps 24 between cards.
    SceneObject* section = look::Make(world, name, content);
    auto* stack = section->AddComponent<VerticalList>();
    stack->spacing = 16;
    SceneObject* header = look::Make(world, "Header", section);
    header->layout().sizeOffset = {0, kHeaderHeight};
    look::Label(header, title, 48, look::DarkText(), look::kTitleFace, TextAlign::BottomLeft);
    container = look::Make(world, "Content", section);
    auto* cards = container->AddComponent<VerticalList>();
    cards->spacing = 24;
    return section;
}

}  // namespace

ObjectTemplate BoostsOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("BoostsOverlay", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        look::OverlayPanelStyle style;
        style.size = {kPanelWidth, kPanelHeight};
        style.listSpacing = 32;
        const look::OverlayPanel parts =
            look::MakeOverlayPanel(world, root, context, "Boosts", style);
        SceneObject* content = parts.content;

        SceneObject* activeContainer = nullptr;
        SceneObject* inactiveContainer = nullptr;
        SceneObject* running =
            Section(world, content, "activeBoostsObj", "Running", activeContainer);
        SceneObject* ownedSection =
            Section(world, content, "inactiveBoostsObj", "Your boosts", inactiveContainer);

        SceneObject* none = look::Make(world, "noBoosts", content);
        none->layout().sizeOffset = {0, 520};
        SceneObject* noneIcon = look::At(world, "Icon", none, {0.5f, 1}, {0, -60}, {180, 170});
        look::Picture(noneIcon, "emoji:\xF0\x9F\x9A\x80");  // rocket
        SceneObject* noneText = look::Make(world, "text_NoBoosts", none);
        // The text starts 260 below the top, under the icon, and stops 40 above the bottom, which
        // leaves it 520 - 260 - 40 = 220 units of height.
        noneText->layout().Stretch(40, 40, 40, 260);
        TextLabel* noneLabel =
            look::Label(noneText,
                        "You have no boosts yet. Boosts multiply everything "
                        "you earn for a while: get them in the shop or from "
                        "disaster relief.",
                        46, look::DarkText(), look::kBodyFace, TextAlign::MiddleCenter);
        noneLabel->autoFit = true;
        noneLabel->minSize = 30;
        noneLabel->maxSize = 46;

        auto* list = root.AddComponent<BoostsList>(context);
        // The list keeps these templates, which refer to context, so context must live as long as
        // the list can still make cards.
        list->boostPrefab = OwnedBoostTemplate(context);
        list->activeBoostPrefab = RunningBoostTemplate(context);
        list->noBoosts = MakeRef(none);
        list->activeBoostsObj = MakeRef(running);
        list->inactiveBoostsObj = MakeRef(ownedSection);
        list->activeBoostsContainer = MakeRef(activeContainer);
        list->inactiveBoostsContainer = MakeRef(inactiveContainer);
        list->boostDataList = &context.balance.timedBoostData;

        root.SetActive(true);
    });
}

// Puts the component on a holder that stays active and fills the parent, while the visible part is
// a child. If the component sat on display itself, hiding display would also stop the frame
// updates that bring it back.
SceneObject* BuildCurrentBoostDisplay(World& world, SceneObject* parent,
                                      const GameContext& context) {
    SceneObject* holder = look::Make(world, "CurrentBoostDisplay", parent);
    holder->layout().Stretch();
    SceneObject* display = look::At(world, "display", holder, {1, 0}, {-28, 28}, {300, 150});
    display->layout().pivot = {1, 0};
    look::Shape(display, look::Shade(Colours::colours_Yellow, 4));
    SceneObject* face = look::Make(world, "Face", display);
    face->layout().Stretch(0, 8, 0, 0);
    look::Shape(face, look::Shade(Colours::colours_Yellow, 2));
    SceneObject* bolt = look::At(world, "Icon", face, {0, 0.5f}, {58, 0}, {80, 76});
    look::Picture(bolt, "emoji:\xE2\x9A\xA1");  // high voltage
    SceneObject* m = look::Make(world, "text_Multiplier", face);
    // The face is 150 - 8 = 142 high. The factor keeps 62 below and 8 above it, so its box is 72
    // high; the time keeps 10 below and 82 above, so its box is 50 high and begins 2 units under
    // the factor's.
    m->layout().Stretch(104, 62, 16, 8);
    TextLabel* multiplier =
        look::Label(m, "", 56, look::DarkText(), look::kTitleFace, TextAlign::MiddleCenter);
    multiplier->autoFit = true;
    multiplier->minSize = 30;
    multiplier->maxSize = 56;
    multiplier->wrap = false;
    SceneObject* t = look::Make(world, "text_TimeRemaining", face);
    t->layout().Stretch(104, 10, 16, 82);
    TextLabel* time =
        look::Label(t, "", 36, look::DarkText(), look::kBodyFace, TextAlign::MiddleCenter);
    time->autoFit = true;
    time->minSize = 22;
    time->maxSize = 36;
    time->wrap = false;
    // Hidden until OnFrame finds a total factor above 1.
    display->SetActive(false);

    auto* badge = holder->AddComponent<CurrentBoostDisplay>(context);
    badge->display = MakeRef(display);
    badge->text_Multiplier = MakeRef(multiplier);
    badge->text_TimeRemaining = MakeRef(time);
    return holder;
}

}  // namespace orvane
