/*
 * Builds the objects of the relief screen in code: the reward line, the mission card and the
 * overlay around them. Each template holds a function that assembles a fresh object under the
 * given root, adds the component last and hands it references to the parts it will switch and
 * fill. The templates nest, with the overlay carrying the card's template and the card carrying
 * the reward line's. Roots stay inactive during assembly and are activated at the end, so the
 * components come alive with their references set. The functions capture the context by reference,
 * so it must outlive the templates.
 */
#include "game/screens/disasters/DisasterScreens.h"

#include <string>
#include <utility>

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/look/Look.h"
#include "game/kit/rewards/RewardsScreens.h"
#include "game/screens/disasters/Disaster.h"
#include "game/screens/disasters/DisasterReliefOverlay.h"
#include "game/screens/disasters/DisasterReward.h"

namespace orvane {

namespace {

constexpr float kCardHeight = 400;
constexpr float kRewardLineHeight = 64;
constexpr const char* kGem = "emoji:\xF0\x9F\x92\x8E";            // gem stone
constexpr const char* kGift = "emoji:\xF0\x9F\x8E\x81";           // wrapped gift
constexpr const char* kClock = "emoji:\xE2\x8F\xB1\xEF\xB8\x8F";  // stopwatch
constexpr const char* kTruck = "emoji:\xF0\x9F\x9A\x9A";          // delivery truck
constexpr const char* kTick = "emoji:\xE2\x9C\x85";               // check mark

// An object placed from the top-left corner of its parent.
SceneObject* TopLeft(World& world, const std::string& name, SceneObject* parent, float left,
                     float top, float width, float height) {
    SceneObject* o = look::Make(world, name, parent);
    // Both anchors and the pivot sit in the top-left corner, where y grows upwards. That is why
    // top is negated: left 264 and top 28 become the position 264, -28.
    o->layout().anchorMin = {0, 1};
    o->layout().anchorMax = {0, 1};
    o->layout().pivot = {0, 1};
    o->layout().anchoredPosition = {left, -top};
    o->layout().sizeOffset = {width, height};
    return o;
}

TextLabel* FitLabel(SceneObject* o, const std::string& text, float size, Color color, int face,
                    TextAlign align) {
    TextLabel* label = look::Label(o, text, size, color, face, align);
    label->autoFit = true;
    // The text shrinks to 55 percent at the least, for example from 46 to 25.3. With wrapping off,
    // a long country name gets smaller instead of breaking into a second line.
    label->minSize = size * 0.55f;
    label->maxSize = size;
    label->wrap = false;
    return label;
}

// A small picture with a line of text beside it, in a tinted box.
TextLabel* Badge(World& world, SceneObject* box, const char* picture, Color back, Color text) {
    look::Shape(box, back, ShapeKind::RoundedRect, look::kButtonRadius);
    SceneObject* icon = look::At(world, "Icon", box, {0, 0.5f}, {38, 0}, {48, 48});
    look::Picture(icon, picture);
    SceneObject* t = look::Make(world, "Text", box);
    // The text starts at 80, which leaves the left end of the box to the picture.
    t->layout().Stretch(80, 0, 12, 0);
    // Starts empty; the returned label is how the caller, or later the card, puts the text in.
    return FitLabel(t, "", 38, text, look::kTitleFace, TextAlign::MiddleLeft);
}

// One headline of the overlay: a short text across the list.
SceneObject* Headline(World& world, SceneObject* content, const std::string& name,
                      const std::string& text, Color color) {
    SceneObject* o = look::Make(world, name, content);
    o->layout().sizeOffset = {0, 150};
    TextLabel* label = look::Label(o, text, 44, color, look::kBodyFace, TextAlign::MiddleCenter);
    // Unlike FitLabel this leaves wrapping as it is, since the longer headlines are whole
    // sentences, and shrinks them no further than 28.
    label->autoFit = true;
    label->minSize = 28;
    label->maxSize = 44;
    // Starts hidden to match the overlay's initial NotSet state; SetState then shows the one that
    // applies.
    o->SetActive(false);
    return o;
}

}  // namespace

ObjectTemplate DisasterRewardTemplate(const GameContext& context) {
    return ObjectTemplate("DisasterReward", [&context](SceneObject& root) {
        World& world = root.world();
        // Inactive until the references below are set, so the line does not go live half built.
        root.SetActive(false);
        root.layout().sizeOffset = {0, kRewardLineHeight};
        // A radius of half the height, 32 for a line of 64, makes the ends full half circles.
        look::Shape(&root, look::Shade(Colours::colours_Blue, 1), ShapeKind::RoundedRect,
                    kRewardLineHeight / 2);
        SceneObject* iconObject = look::At(world, "icon", &root, {0, 0.5f}, {44, 0}, {48, 48});
        // No picture yet: DisasterReward::Init chooses between the gem, the gift and the boost's
        // own icon.
        Image* icon = look::Picture(iconObject, "");
        SceneObject* text = look::Make(world, "text_Description", &root);
        text->layout().Stretch(92, 0, 16, 0);
        TextLabel* label =
            FitLabel(text, "", 38, look::DarkText(), look::kTitleFace, TextAlign::MiddleLeft);
        auto* line = root.AddComponent<DisasterReward>();
        line->icon_Gem = kGem;
        line->icon_Random = kGift;
        // Points into the context's balance data and copies nothing, so that data has to stay in
        // place while lines exist.
        line->boostData = &context.balance.timedBoostData;
        line->icon = MakeRef(icon);
        line->text_Description = MakeRef(label);
        root.SetActive(true);
    });
}

// The login prompt is moved into the function that builds the cards, and each card built gets its
// own copy of it, so one template can make several cards.
ObjectTemplate DisasterTemplate(const GameContext& context, ObjectTemplate loginPrompt) {
    return ObjectTemplate("Disaster", [&context,
                                       loginPrompt = std::move(loginPrompt)](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.layout().sizeOffset = {0, kCardHeight};
        // The look sits inside the list item, so its shadow is not an item of the list.
        SceneObject* body = look::Make(world, "Card", &root);
        body->layout().Stretch(0, 12, 0, 0);
        look::CardShadow(world, body);
        look::Shape(body, look::Shade(Colours::colours_Red, 3));
        SceneObject* face = look::Make(world, "Face", body);
        // The white face stops 8 short of the body on one side, so a strip of the red body shows
        // there like an edge.
        face->layout().Stretch(0, 8, 0, 0);
        look::Shape(face, look::White());

        // Ends at 232 from the left; the title and the reward lines start at 264, which keeps a
        // gap of 32.
        SceneObject* circle = TopLeft(world, "IconCircle", face, 32, 32, 200, 200);
        look::Shape(circle, look::Shade(Colours::colours_Red, 1), ShapeKind::Circle);
        SceneObject* iconObject =
            look::At(world, "disasterIcon", circle, {0.5f, 0.5f}, {0, 0}, {130, 130});
        Image* icon = look::Picture(iconObject, "");

        SceneObject* type = TopLeft(world, "text_Type", face, 264, 28, 600, 70);
        TextLabel* typeLabel = FitLabel(type, "", 46, look::Shade(Colours::colours_Red, 3),
                                        look::kTitleFace, TextAlign::MiddleLeft);

        // The height has room for three lines: 3 times 64 plus 2 gaps of 10 make 212 of the 220.
        // The width ends at 594, short of the badges that start at 620. A change to
        // kRewardLineHeight or the spacing has to be checked against this.
        SceneObject* rewards = TopLeft(world, "rewardContainer", face, 264, 112, 330, 220);
        auto* stack = rewards->AddComponent<VerticalList>();
        stack->spacing = 10;

        SceneObject* duration = TopLeft(world, "duration", face, 24, 262, 216, 76);
        TextLabel* durationText = Badge(world, duration, kClock,
                                        look::Shade(Colours::colours_Yellow, 1), look::DarkText());
        // Takes exactly the same place as the duration badge, because a card shows either the full
        // length or the time left. It starts hidden, as a new card is an offer.
        SceneObject* countdown = TopLeft(world, "countdown", face, 24, 262, 216, 76);
        TextLabel* countdownText =
            Badge(world, countdown, kClock, look::Shade(Colours::colours_Blue, 1),
                  look::Shade(Colours::colours_Blue, 4));
        countdown->SetActive(false);

        SceneObject* completed = TopLeft(world, "completed", face, 620, 112, 240, 76);
        TextLabel* doneText = Badge(world, completed, kTick, look::Shade(Colours::colours_Green, 1),
                                    look::Shade(Colours::colours_Green, 4));
        doneText->SetText("Complete");
        completed->SetActive(false);

        // Shares its rectangle with the completed badge, so the two must not be shown together.
        // Both start hidden.
        SceneObject* progress = TopLeft(world, "inProgressAnim", face, 620, 112, 240, 76);
        TextLabel* progressText =
            Badge(world, progress, kTruck, look::Shade(Colours::colours_Orange, 1),
                  look::Shade(Colours::colours_Orange, 4));
        progressText->SetText("On the way");
        progress->SetActive(false);

        look::PressButton start =
            look::MakeButton(world, "button_Start", face, "Start", Colours::colours_Green, 48);
        // Placed from the bottom-right corner. With the pivot in that corner too, the offset of
        // -32, 32 is the margin to the edges, and the button spans from 272 to 32 left of the
        // right edge.
        start.root->layout().Place({1, 0}, {-32, 32}, {240, 116});
        start.root->layout().pivot = {1, 0};
        look::PressButton collect =
            look::MakeButton(world, "button_Collect", face, "Collect", Colours::colours_Orange, 48);
        // Same rectangle as Start, so if one button is moved or resized the other has to follow.
        collect.root->layout().Place({1, 0}, {-32, 32}, {240, 116});
        collect.root->layout().pivot = {1, 0};
        collect.root->SetActive(false);

        // Added after the parts exist, since what follows hands it references to them. A part left
        // out here would stay an empty reference in the card.
        auto* card = root.AddComponent<Disaster>(context);
        card->rewardPrefab = DisasterRewardTemplate(context);
        card->rewardContainer = MakeRef(rewards);
        card->text_Type = MakeRef(typeLabel);
        card->button_Start = MakeRef(start.button);
        card->button_Collect = MakeRef(collect.button);
        card->duration = MakeRef(duration);
        card->text_Duration = MakeRef(durationText);
        card->countdown = MakeRef(countdown);
        card->text_Countdown = MakeRef(countdownText);
        card->disasterIcon = MakeRef(icon);
        card->completed = MakeRef(completed);
        // A copy, because the captured template must remain for the next card.
        card->loginOverlayPrefab = loginPrompt;
        card->inProgressAnim = MakeRef(progress);
        card->disasterData = context.disasters;
        // Everything the card reads is in place by now. The overlay calls Init with the seed
        // afterwards, so an activated card has no mission yet.
        root.SetActive(true);
    });
}

ObjectTemplate DisasterReliefOverlayTemplate(const GameContext& context,
                                             ObjectTemplate loginPrompt) {
    return ObjectTemplate("DisasterReliefOverlay", [&context, loginPrompt = std::move(loginPrompt)](
                                                       SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        look::OverlayPanelStyle style;
        style.listSpacing = 28;
        // The panel supplies the frame and the list; what is added to its content below appears in
        // the order of creation, headlines first and cards last.
        const look::OverlayPanel parts =
            look::MakeOverlayPanel(world, root, context, "Disaster relief", style);
        SceneObject* content = parts.content;
        const Color dark = look::DarkText();
        SceneObject* begin = Headline(world, content, "state_Begin",
                                      "Disasters need help now. Choose a relief mission: our "
                                      "teams stay until the work is done.",
                                      dark);
        SceneObject* none = Headline(world, content, "state_NoneAvailable",
                                     "No missions need you right now. New ones come within "
                                     "the hour.",
                                     dark);
        SceneObject* running = Headline(world, content, "state_InProgress",
                                        "Relief is on its way. Come back when the mission is "
                                        "complete to collect your rewards.",
                                        dark);
        SceneObject* done =
            Headline(world, content, "state_Completed", "Mission complete! Collect your rewards.",
                     look::Shade(Colours::colours_Green, 4));
        // A separate object and not a variant of state_NoneAvailable, because during the wait both
        // are shown, the thanks next to the notice that nothing is on offer.
        SceneObject* collected =
            Headline(world, content, "state_Collected", "Relief delivered. Thank you for helping!",
                     look::Shade(Colours::colours_Green, 4));
        // The cards get a list of their own, so the overlay can add and destroy them without
        // touching the headlines.
        SceneObject* cards = look::Make(world, "disasterContainer", content);
        auto* list = cards->AddComponent<VerticalList>();
        list->spacing = 32;
        list->paddingBottom = 16;

        auto* overlay = root.AddComponent<DisasterReliefOverlay>(context);
        // Made once per overlay; AddCard then creates a card from it for every seed.
        overlay->disasterPrefab = DisasterTemplate(context, loginPrompt);
        overlay->disasterContainer = MakeRef(cards);
        overlay->state_Begin = MakeRef(begin);
        overlay->state_NoneAvailable = MakeRef(none);
        overlay->state_InProgress = MakeRef(running);
        overlay->state_Completed = MakeRef(done);
        overlay->state_Collected = MakeRef(collected);
        overlay->rewardOverlayPrefab = RewardsOverlayTemplate(context);
        overlay->disasterData = context.disasters;
        // Must stay last: the overlay's OnShow reads disasterData, the card template and the state
        // objects, and runs its setup a single time.
        root.SetActive(true);
    });
}

}  // namespace orvane
