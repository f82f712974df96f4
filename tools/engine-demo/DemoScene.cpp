/*
 * Builds the demo screen object by object and drives it with three small components.
 * RegisterDemoScene gives BuildDemo to the world, and BuildDemo creates the bars, cards and
 * overlay through the helper functions above it. The builders fill the components' Ref fields,
 * which OnShow uses without checking, so the root and the cards stay inactive until they are
 * wired. After that, button and toggle handlers change levels, cycles and the overlay, while
 * OnFrame advances the cycles and pays coins. DemoScreen reads the card levels every frame, so a
 * level-up raises the coin rate with no message between the two.
 */
#include "DemoScene.h"

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

namespace {

struct Shades {
    Color light, main, dark, darkest;
};
// Turns 0-255 channels into an opaque Color of 0-1 floats. The cast comes before the division
// because int / 255 would give 0 for a channel below 255: 70 becomes 0.27, not 0.
Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            1};
}
const Shades kBlue{Rgb(189, 230, 255), Rgb(70, 174, 237), Rgb(39, 148, 215), Rgb(44, 95, 138)};
const Shades kGreen{Rgb(176, 240, 232), Rgb(10, 200, 175), Rgb(6, 152, 132), Rgb(6, 94, 82)};
const Shades kRed{Rgb(255, 203, 204), Rgb(237, 98, 101), Rgb(212, 82, 84), Rgb(153, 49, 51)};
const Shades kYellow{Rgb(255, 226, 173), Rgb(254, 185, 53), Rgb(222, 161, 44), Rgb(163, 111, 23)};
const Shades kNeutral{Rgb(0, 0, 0), Rgb(84, 94, 112), Rgb(60, 71, 88), Rgb(50, 61, 79)};
// MakeCard picks from this with index % 4, so the length here and that divisor must change
// together.
const Shades* const kCardColours[] = {&kBlue, &kGreen, &kRed, &kYellow};

struct Project {
    const char* name;
    const char* icon;
};
// Twelve entries, matched by index % 12 in MakeCard and by the loop to 12 in BuildDemo, which
// gives one card per project.
const Project kProjects[] = {
    {"Water pumps", "\xf0\x9f\x92\xa7"},   {"Village clinic", "\xf0\x9f\x8f\xa5"},
    {"Seed bank", "\xf0\x9f\x8c\xbe"},     {"School roof", "\xf0\x9f\x8f\xab"},
    {"Safe shelters", "\xf0\x9f\x8f\xa0"}, {"Supply trucks", "\xf0\x9f\x9a\x9a"},
    {"Solar lamps", "\xf0\x9f\x92\xa1"},   {"Fishing nets", "\xf0\x9f\x90\x9f"},
    {"Bakery", "\xf0\x9f\x8d\x9e"},        {"Tree nursery", "\xf0\x9f\x8c\xb3"},
    {"Volunteers", "\xf0\x9f\xa4\x9d"},    {"Community hall", "\xe2\x9d\xa4\xef\xb8\x8f"},
};
const char* kCoin = "\xf0\x9f\xaa\x99";
const char* kIconClose = "\xef\x80\x8d";  // icon font: close
const char* kIconCog = "\xef\x80\x93";    // icon font: settings

SceneObject* Make(World& world, const char* name, SceneObject* parent) {
    return world.CreateObject(name, parent);
}

// Returns the new image so callers can set its fill or switch off hitTarget; children that only
// decorate do the latter to let taps through.
Image* Shape(SceneObject* o, Color color, ShapeKind shape = ShapeKind::RoundedRect,
             float radius = 28) {
    Image* image = o->AddComponent<Image>();
    image->color = color;
    image->shape = shape;
    image->cornerRadius = radius;
    return image;
}

TextLabel* Label(SceneObject* o, const std::string& text, float size, Color color, int face = 0,
                 TextAlign alignment = TextAlign::MiddleLeft) {
    TextLabel* label = o->AddComponent<TextLabel>();
    label->SetText(text);
    label->fontSize = size;
    label->color = color;
    label->face = face;
    label->alignment = alignment;
    return label;
}

// A button with a darker lower edge that disappears while it is pressed.
class PressableLook : public Component {
    ORVANE_COMPONENT(PressableLook, Component)
public:
    Ref<Button> button;
    Ref<SceneObject> face;

protected:
    void OnFrame() override {
        // A missing button counts as not pressed. The move from 4 to -4 is 8 units, the strip
        // MakeButton leaves free under the face, so a pressed face covers the dark edge. This is
        // written every frame, so another y set elsewhere would not last.
        if (SceneObject* f = face.Get()) {
            f->layout().anchoredPosition.y = button && button->pressed() ? -4 : 4;
        }
    }
};

// The outer object carries the Button and the darkest colour; the face on top leaves a strip of it
// visible at the bottom. The caller still has to place the result and connect onClick.
Button* MakeButton(World& world, const char* name, SceneObject* parent, const std::string& caption,
                   const Shades& shades, float fontSize) {
    SceneObject* o = Make(world, name, parent);
    Shape(o, shades.darkest, ShapeKind::RoundedRect, 24);
    Button* button = o->AddComponent<Button>();
    SceneObject* face = Make(world, "Face", o);
    face->layout().Stretch(0, 8, 0, 0);
    Image* faceImage = Shape(face, shades.dark, ShapeKind::RoundedRect, 24);
    // Taps must land on the outer image, which belongs to the Button, while the tint goes to the
    // face because that is the part the player sees.
    faceImage->hitTarget = false;
    button->tintedGraphic = MakeRef<Graphic>(faceImage);
    // Hangs under the face, not the button, so the caption moves with it on a press.
    SceneObject* text = Make(world, "text_Caption", face);
    text->layout().Stretch(12, 0, 12, 0);
    Label(text, caption, fontSize, Color{}, 1, TextAlign::MiddleCenter);
    PressableLook* look = o->AddComponent<PressableLook>();
    look->button = MakeRef(button);
    look->face = MakeRef(face);
    return button;
}

// One project card: a tap circle whose cycle fills radially, the level with its bar towards
// the next milestone (every 5 levels), and the level-up button.
class DemoCard : public Component {
    ORVANE_COMPONENT(DemoCard, Component)
public:
    Ref<TextLabel> text_Level;
    Ref<Image> image_Bar;
    Ref<Image> image_Cycle;
    Ref<Button> button_LevelUp;
    Ref<Button> button_Circle;
    // DemoScreen sums this over the cards. Code that changes it must call Refresh too, or the
    // label and bar keep the old value.
    int level = 1;
    float cycle = -1;  // seconds into a running cycle, -1 when idle

    void Init(int startLevel) {
        level = startLevel;
        Refresh();
    }

protected:
    // The handlers capture this, so their connections are held in members and dropped again in
    // OnHide.
    void OnShow() override {
        onLevelUp_ = button_LevelUp->onClick.Connect([this] {
            ++level;
            Refresh();
        });
        onCircle_ = button_Circle->onClick.Connect([this] {
            // A tap during a running cycle is ignored, so fast tapping can't restart it.
            if (cycle < 0) {
                cycle = 0;
            }
        });
    }
    void OnHide() override {
        onLevelUp_.Reset();
        onCircle_.Reset();
    }
    void OnFrame() override {
        if (cycle < 0) {
            return;
        }
        // A cycle lasts 2 seconds: 0.5 s in, the fill is 0.25. The frame that reaches 2 sets cycle
        // to -1 and the fill to 0 in one pass; idle frames return above and would leave the ring
        // as it was. Time beyond 2 is dropped.
        cycle += world().time().deltaTime;
        if (cycle >= 2) {
            cycle = -1;
        }
        image_Cycle->fillAmount = cycle < 0 ? 0 : cycle / 2;
    }

private:
    // The bar shows level % 5 in fifths: level 7 gives 0.4, level 9 gives 0.8, and level 10 starts
    // again at 0, so the bar is empty, not full, on a milestone.
    void Refresh() {
        text_Level->SetText("Level " + std::to_string(level));
        image_Bar->fillAmount = static_cast<float>(level % 5) / 5.0f;
    }
    ScopedConnection onLevelUp_;
    ScopedConnection onCircle_;
};

// The screen: coins grow by the sum of the levels each second; the settings overlay opens
// from the bottom bar and closes with its button or Escape.
class DemoScreen : public Component {
    ORVANE_COMPONENT(DemoScreen, Component)
public:
    Ref<TextLabel> text_Coins;
    Ref<SceneObject> overlay;
    Ref<Button> button_Settings;
    Ref<Button> button_Close;
    Ref<Toggle> toggle_Sound;
    Ref<TextLabel> text_Sound;
    std::vector<Ref<DemoCard>> cards;

protected:
    void OnShow() override {
        onSettings_ = button_Settings->onClick.Connect([this] { overlay->SetActive(true); });
        onClose_ = button_Close->onClick.Connect([this] { overlay->SetActive(false); });
        // Runs only on a change, so BuildDemo has to give the label a first text that matches the
        // toggle's first state.
        onSound_ = toggle_Sound->onChanged.Connect(
            [this](bool on) { text_Sound->SetText(on ? "Sound on" : "Sound off"); });
    }
    void OnHide() override {
        onSettings_.Reset();
        onClose_.Reset();
        onSound_.Reset();
    }
    void OnFrame() override {
        if (world().input().KeyPressed(Key::Escape) && overlay->active()) {
            overlay->SetActive(false);
        }
        // The twelve cards start at levels 1, 2 and 3 in turn, four of each, so the rate begins at
        // 24 coins a second.
        int rate = 0;
        for (const auto& card : cards) {
            rate += card ? card->level : 0;
        }
        // Kept as a double because a frame adds a fraction: at rate 24 and 1/60 s it is 0.4 coins,
        // which a whole number would lose. The label is rebuilt only when the whole part changes.
        coins_ += static_cast<double>(rate) * world().time().deltaTime;
        const long long whole = static_cast<long long>(coins_);
        if (whole != shown_) {
            shown_ = whole;
            text_Coins->SetText(std::string(kCoin) + " " + std::to_string(whole));
        }
    }

private:
    double coins_ = 0;
    // No total is -1, so the first frame writes the label even at 0 coins.
    long long shown_ = -1;
    ScopedConnection onSettings_;
    ScopedConnection onClose_;
    ScopedConnection onSound_;
};

// index counts from 0 and must not be negative, as remainders of it select from the tables. Index
// 5 gives "Card6" in green, with "Supply trucks" at level 3.
DemoCard* MakeCard(World& world, SceneObject* content, int index) {
    const Shades& shades = *kCardColours[index % 4];
    const Project& project = kProjects[index % 12];
    SceneObject* card = Make(world, ("Card" + std::to_string(index + 1)).c_str(), content);
    card->layout().sizeOffset = {0, 260};
    card->SetActive(false);  // shown once its parts are wired
    SceneObject* shadow = Make(world, "Shadow", card);
    shadow->layout().Stretch(4, -10, 4, 10);
    Shape(shadow, Color{shades.darkest.r, shades.darkest.g, shades.darkest.b, 0.35f})->hitTarget =
        false;
    SceneObject* body = Make(world, "Body", card);
    body->layout().Stretch();
    Shape(body, shades.main);

    SceneObject* circle = Make(world, "button_Circle", card);
    circle->layout().Place({0, 0.5f}, {40, 0}, {180, 180});
    Shape(circle, shades.light, ShapeKind::Circle);
    Button* circleButton = circle->AddComponent<Button>();
    // The cycle fills the whole circle, but Inner, inset by 14, covers its middle, so progress
    // shows as a ring 14 wide on the 180-unit disc. Both ignore hits so that the tap reaches the
    // circle's Button.
    SceneObject* cycle = Make(world, "image_Cycle", circle);
    cycle->layout().Stretch();
    Image* cycleImage = Shape(cycle, shades.dark, ShapeKind::Circle);
    cycleImage->fillMethod = FillMethod::Radial;
    cycleImage->fillAmount = 0;
    cycleImage->hitTarget = false;
    SceneObject* inner = Make(world, "Inner", circle);
    inner->layout().Stretch(14, 14, 14, 14);
    Shape(inner, Color{}, ShapeKind::Circle)->hitTarget = false;
    SceneObject* icon = Make(world, "text_Icon", circle);
    icon->layout().Stretch();
    Label(icon, project.icon, 84, Color{}, 0, TextAlign::MiddleCenter);

    SceneObject* name = Make(world, "text_Name", card);
    name->layout().Place({0, 1}, {250, -28}, {520, 70});
    Label(name, project.name, 50, Color{}, 1)->autoFit = true;
    name->GetComponent<TextLabel>()->maxSize = 50;
    name->GetComponent<TextLabel>()->minSize = 30;
    SceneObject* level = Make(world, "text_Level", card);
    level->layout().Place({0, 1}, {250, -100}, {400, 56});
    TextLabel* levelText = Label(level, "Level 1", 38, Color{});

    SceneObject* bar = Make(world, "Bar", card);
    bar->layout().Place({0, 0}, {250, 40}, {440, 36});
    // Radius 18 is half the height of 36, which gives round ends. The fill is inset by 4, so it is
    // 28 high and takes radius 14; change height and radii together.
    Shape(bar, shades.darkest, ShapeKind::RoundedRect, 18)->hitTarget = false;
    SceneObject* fill = Make(world, "image_Bar", bar);
    fill->layout().Stretch(4, 4, 4, 4);
    Image* fillImage = Shape(fill, Color{}, ShapeKind::RoundedRect, 14);
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->hitTarget = false;

    Button* levelUp = MakeButton(world, "button_LevelUp", card, "Level up", shades, 38);
    levelUp->object().layout().Place({1, 0.5f}, {-30, -10}, {260, 130});

    // Added while the card is inactive, so OnShow can't run before the references below are set.
    // Init comes after them because Refresh writes to the label and the bar.
    DemoCard* component = card->AddComponent<DemoCard>();
    component->text_Level = MakeRef(levelText);
    component->image_Bar = MakeRef(fillImage);
    component->image_Cycle = MakeRef(cycleImage);
    component->button_LevelUp = MakeRef(levelUp);
    component->button_Circle = MakeRef(circleButton);
    component->Init(1 + index % 3);
    card->SetActive(true);
    return component;
}

// Bars and list sit under Safe, while the overlay hangs directly under the root, so its dimming is
// not bound to the safe area.
void BuildDemo(World& world) {
    SceneObject* root = Make(world, "Canvas", nullptr);
    root->layout().Stretch();
    root->SetActive(false);  // shown once its parts are wired
    root->AddComponent<Canvas>();
    Shape(root, Rgb(238, 244, 250), ShapeKind::Rect)->hitTarget = false;
    SceneObject* safe = Make(world, "Safe", root);
    safe->AddComponent<SafeArea>();

    SceneObject* top = Make(world, "TopBar", safe);
    top->layout().anchorMin = {0, 1};
    top->layout().anchorMax = {1, 1};
    top->layout().pivot = {0.5f, 1};
    top->layout().sizeOffset = {-48, 220};
    top->layout().anchoredPosition = {0, -24};
    Shape(top, kBlue.dark, ShapeKind::RoundedRect, 32);
    SceneObject* title = Make(world, "text_Title", top);
    title->layout().Stretch(40, 110, 40, 20);
    Label(title, "Clean water for Kelmo \xf0\x9f\x8c\x8d", 52, Color{}, 1);
    SceneObject* coins = Make(world, "text_Coins", top);
    coins->layout().Stretch(40, 20, 40, 110);
    TextLabel* coinsText = Label(coins, std::string(kCoin) + " 0", 48, kBlue.light, 1);
    SceneObject* digits = Make(world, "text_Rate", top);
    digits->layout().Stretch(40, 20, 40, 110);
    // Arabic-Indic digits, as the large-number suffixes use them.
    Label(digits, "\xd9\xa1\xd9\xa2\xd9\xa3 / s", 40, kBlue.light, 0, TextAlign::MiddleRight);

    SceneObject* list = Make(world, "List", safe);
    // The insets clear the bars: the bottom bar reaches 24 + 180 = 204 up and the top bar 24 + 220
    // = 244 down, so 220 and 268 leave gaps of 16 and 24. A new bar height needs new insets here.
    list->layout().Stretch(0, 220, 0, 268);
    list->AddComponent<ClipRect>();
    Image* hit = list->AddComponent<Image>();
    hit->color = Color{1, 1, 1, 0};  // invisible, but catches drags between cards
    ScrollView* scroll = list->AddComponent<ScrollView>();
    SceneObject* content = Make(world, "Content", list);
    content->layout().anchorMin = {0, 1};
    content->layout().anchorMax = {1, 1};
    // With the pivot at the top edge, content grows downwards. Twelve cards of 260, eleven gaps of
    // 28 and paddings of 24 and 40 add up to 3492 units.
    content->layout().pivot = {0.5f, 1};
    content->layout().sizeOffset = {0, 0};
    VerticalList* layout = content->AddComponent<VerticalList>();
    layout->spacing = 28;
    layout->paddingLeft = layout->paddingRight = 32;
    layout->paddingTop = 24;
    layout->paddingBottom = 40;
    scroll->content = MakeRef(content);
    std::vector<Ref<DemoCard>> cards;
    for (int i = 0; i < 12; ++i) {
        cards.push_back(MakeRef(MakeCard(world, content, i)));
    }

    SceneObject* bottom = Make(world, "BottomBar", safe);
    bottom->layout().anchorMin = {0, 0};
    bottom->layout().anchorMax = {1, 0};
    bottom->layout().pivot = {0.5f, 0};
    bottom->layout().sizeOffset = {-48, 180};
    bottom->layout().anchoredPosition = {0, 24};
    Shape(bottom, kNeutral.main, ShapeKind::RoundedRect, 32);
    SceneObject* sound = Make(world, "toggle_Sound", bottom);
    sound->layout().Place({0, 0.5f}, {30, 0}, {420, 120});
    Shape(sound, kNeutral.dark, ShapeKind::RoundedRect, 60);
    Toggle* toggle = sound->AddComponent<Toggle>();
    SceneObject* mark = Make(world, "Checkmark", sound);
    mark->layout().Place({0, 0.5f}, {16, 0}, {88, 88});
    Shape(mark, kGreen.main, ShapeKind::Circle)->hitTarget = false;
    toggle->checkmark = MakeRef(mark);
    // Agrees with the text "Sound on" below; the handler that rewrites the label is connected only
    // when DemoScreen is shown.
    toggle->SetIsOn(true, false);
    SceneObject* soundLabel = Make(world, "text_Sound", sound);
    soundLabel->layout().Stretch(124, 0, 10, 0);
    TextLabel* soundText = Label(soundLabel, "Sound on", 40, Color{}, 1);
    Button* settings = MakeButton(world, "button_Settings", bottom,
                                  std::string(kIconCog) + " Settings", kYellow, 40);
    settings->object().layout().Place({1, 0.5f}, {-30, 0}, {360, 130});

    SceneObject* overlay = Make(world, "Overlay", root);
    overlay->layout().Stretch();
    Canvas* overlayCanvas = overlay->AddComponent<Canvas>();
    // A sorting order of its own puts the overlay above the bars and the list; the modal image
    // then keeps taps from reaching them.
    overlayCanvas->ownSorting = true;
    overlayCanvas->sortingOrder = 10;
    Image* dim = Shape(overlay, Color{0, 0, 0, 0.55f}, ShapeKind::Rect);
    dim->modal = true;
    SceneObject* panel = Make(world, "Panel", overlay);
    panel->layout().Place({0.5f, 0.5f}, {0, 0}, {860, 720});
    Shape(panel, Color{}, ShapeKind::RoundedRect, 32);
    SceneObject* heading = Make(world, "text_Heading", panel);
    heading->layout().Place({0.5f, 1}, {0, -50}, {760, 90});
    Label(heading, "Settings", 64, kNeutral.darkest, 1, TextAlign::MiddleCenter);
    SceneObject* body = Make(world, "text_Body", panel);
    body->layout().Place({0.5f, 1}, {0, -170}, {760, 300});
    TextLabel* bodyText = Label(body,
                                "Thank you for helping! Every phase you build brings clean water "
                                "closer to a village. \xf0\x9f\x92\x99",
                                40, kNeutral.main, 0, TextAlign::TopCenter);
    bodyText->wrap = true;
    Button* close =
        MakeButton(world, "button_Close", panel, std::string(kIconClose) + " Close", kBlue, 44);
    close->object().layout().Place({0.5f, 0}, {0, 50}, {400, 130});
    overlay->SetActive(false);

    // Comes last because it refers to widgets from all parts of the tree, and its OnShow needs
    // them once the root goes active.
    DemoScreen* screen = root->AddComponent<DemoScreen>();
    screen->text_Coins = MakeRef(coinsText);
    screen->overlay = MakeRef(overlay);
    screen->button_Settings = MakeRef(settings);
    screen->button_Close = MakeRef(close);
    screen->toggle_Sound = MakeRef(toggle);
    screen->text_Sound = MakeRef(soundText);
    screen->cards = std::move(cards);
    root->SetActive(true);
}

}  // namespace

void RegisterDemoScene(World& world) {
    world.RegisterScene("Demo", BuildDemo);
}

}  // namespace orvane
