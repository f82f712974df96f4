/*
 * Builds the tutorial's speech bubble, portrait and pointing hands in code and wires them to
 * events. BuildTutorialGuide loads the authored data, creates the bubble and portrait in a
 * container that starts inactive, and hands both by reference to a TutorialPopup along with the
 * converted steps. Steps and hands are linked only by event name: Step and BuildHand look their
 * events up in the same TutorialEvents, so a hand answers whichever step names the same event. If
 * the data cannot be loaded, the guide's objects are still built, but the popup gets no steps and
 * no hands are made.
 */
#include "game/screens/tutorial/TutorialScreens.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/GameEventListener.h"
#include "game/kit/anim/SimpleEntryAnimHoriz.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/look/Colours.h"
#include "game/kit/look/Look.h"
#include "game/screens/tutorial/TutorialEvents.h"
#include "game/screens/tutorial/TutorialHand.h"
#include "game/screens/tutorial/TutorialPopup.h"

namespace orvane {

namespace {

// The guide sits in the main window, under the project's name banner and above the bottom
// lanes of the trucks: the phase cards, the quantity row and the bottom bar the steps point
// at stay clear.
constexpr float kGuideTop = 470;  // below the canvas's upper edge
constexpr float kGuideHeight = 240;
constexpr float kPortraitSize = 220;
constexpr float kHandSize = 120;

// From receives the address of the phase data in the context's balance, so that data must stay in
// place as long as a condition may read it.
std::vector<TutorialCondition> Conditions(const std::vector<TutorialConditionData>& data,
                                          const GameContext& context) {
    std::vector<TutorialCondition> out;
    out.reserve(data.size());
    for (const TutorialConditionData& d : data) {
        out.push_back(TutorialCondition::From(d, &context.balance.phaseData));
    }
    return out;
}

// The event names are looked up once, here; the running step then holds what events.Get returned
// and not the name.
Tutorial Step(const TutorialStepData& data, const GameContext& context, TutorialEvents& events) {
    Tutorial step;
    step.text = data.text;
    step.onTriggerEvent = events.Get(data.onTriggerEvent);
    step.onExitEvent = events.Get(data.onExitEvent);
    step.onlyShowIfNoneShowing = data.onlyShowIfNoneShowing;
    step.overrideStartHiding = data.overrideStartHiding;
    step.triggerConditions = Conditions(data.triggerConditions, context);
    step.exitTriggerConditions = Conditions(data.exitTriggerConditions, context);
    return step;
}

// Each call adds a listener component of its own, so one object can answer several events; a
// hand's holder gets one for showing and one for hiding.
void Listen(SceneObject* object, GameEvent* event, std::function<void()> response) {
    auto* listener = object->AddComponent<GameEventListener>();
    listener->gameEvent = event;
    listener->response.push_back(std::move(response));
}

// Finds its target by path once the target exists (phase cards are made after the guide).
class FindTarget : public Component {
    ORVANE_COMPONENT(FindTarget, Component)
public:
    Ref<SceneObject> root;
    std::string path;

protected:
    // Tries again every frame while FollowTarget has no target, and returns early once it has one.
    // The check reads the reference itself and not a "done" flag, so the search resumes if the
    // reference ever reads null again.
    void OnFrame() override {
        auto* follow = object().GetComponent<FollowTarget>();
        if (follow == nullptr || follow->target.Get() != nullptr) {
            return;
        }
        if (SceneObject* r = root.Get()) {
            if (SceneObject* found = r->Find(path)) {
                follow->target = MakeRef(found);
            }
        }
    }
};

// Nests three objects: the holder carries the listeners and the following, the object inside it
// carries the TutorialHand and the authored offset, and the innermost carries the picture. The
// offset is therefore measured from the holder.
void BuildHand(World& world, SceneObject* layer, SceneObject* targets, const TutorialHandData& data,
               TutorialEvents& events) {
    SceneObject* holder = look::Make(world, "Hand_" + data.showEvent, layer);
    holder->layout().sizeOffset = {kHandSize, kHandSize};
    SceneObject* handObject = look::Make(world, "Hand", holder);
    handObject->layout().sizeOffset = {kHandSize, kHandSize};
    handObject->layout().anchoredPosition = {data.offsetX, data.offsetY};
    SceneObject* anim = look::Make(world, "anim", handObject);
    anim->layout().Stretch();
    look::Picture(anim, data.sprite);
    auto* hand = handObject->AddComponent<TutorialHand>();
    hand->anim = MakeRef(anim);
    hand->showOnce = data.showOnce;
    hand->bounce = data.bounce;
    // The holder listens, so a step that starts in the frame its target appears still reaches
    // the hand, which shows once the target does.
    Listen(holder, events.Get(data.showEvent), [ref = MakeRef(hand)] {
        // Runs when the event is raised, long after BuildHand has returned, so the hand is reached
        // through a Ref and skipped if it is gone.
        if (TutorialHand* h = ref.Get()) {
            h->OnTriggered();
        }
    });
    Listen(holder, events.Get(data.hideEvent), [ref = MakeRef(hand)] {
        if (TutorialHand* h = ref.Get()) {
            h->OnExit();
        }
    });
    auto* follow = holder->AddComponent<FollowTarget>();
    follow->content = MakeRef(handObject);
    // FindTarget looks for FollowTarget on its own object, so both components must sit on the
    // holder.
    auto* find = holder->AddComponent<FindTarget>();
    find->root = MakeRef(targets);
    find->path = data.target;
}

}  // namespace

// Both files are read by one call, so a fault in either drops the whole tutorial, and data filled
// in before the fault is never handed out.
std::optional<TutorialData> LoadTutorial(const std::filesystem::path& assetRoot) {
    TutorialData data;
    if (auto error =
            LoadTutorialData(assetRoot / kTutorialFile, assetRoot / kGuidePortraitsFile, data)) {
        Log::Warning("The tutorial is left out: " + error->message());
        return std::nullopt;
    }
    return data;
}

SceneObject* BuildTutorialGuide(World& world, SceneObject* canvas, SceneObject* targets,
                                const GameContext& context, TutorialEvents& events) {
    const std::optional<TutorialData> data = LoadTutorial(context.assetRoot);

    SceneObject* root = look::Make(world, "TutorialGuide", canvas);
    root->layout().Stretch();
    DrawOn(*root, DrawLayer::Tutorial);

    SceneObject* container = look::Make(world, "container", root);
    {
        RectLayout& l = container->layout();
        // Spans the root's top edge. With the pivot at the top centre, the -60 leaves 30 free on
        // each side, and the guide covers 470 to 710 below the top (470 + 240).
        l.anchorMin = {0, 1};
        l.anchorMax = {1, 1};
        l.pivot = {0.5f, 1};
        l.anchoredPosition = {0, -kGuideTop};
        l.sizeOffset = {-60, kGuideHeight};
    }
    // The bubble first, so the portrait overlaps its edge.
    SceneObject* bubble = look::Make(world, "SpeechBubble", container);
    {
        RectLayout& l = bubble->layout();
        // The left inset is 220 - 30 = 190, so the bubble starts 30 under the portrait's right
        // edge. The text's own left inset of 56 keeps it clear of that overlap.
        l.Stretch(kPortraitSize - 30, 6, 0, 6);
    }
    look::CardShadow(world, bubble, 8);
    look::Shape(bubble, look::White(), ShapeKind::RoundedRect, look::kCardRadius);
    SceneObject* textObject = look::Make(world, "text_Tutorial", bubble);
    textObject->layout().Stretch(56, 18, 28, 18);
    TextLabel* text = look::Label(textObject, "", 40, look::DarkText());
    text->autoFit = true;
    text->minSize = 26;
    text->maxSize = 42;
    auto* bubbleAnim = bubble->AddComponent<SimpleEntryAnimScale>();
    bubbleAnim->time = 0.35f;
    bubbleAnim->easing = Ease::QuintOut;
    bubbleAnim->easingOut = Ease::QuintIn;

    SceneObject* character = look::At(world, "Character", container, {0, 0.5f},
                                      {kPortraitSize / 2, 0}, {kPortraitSize, kPortraitSize});
    // With a centred pivot, the x position of 220 / 2 = 110 puts the portrait's left edge on the
    // container's left edge.
    character->layout().pivot = {0.5f, 0.5f};
    SceneObject* ring = look::Make(world, "ring", character);
    ring->layout().Stretch();
    look::Shape(ring, look::Shade(Colours::colours_Yellow, 1), ShapeKind::Circle, 0);
    SceneObject* portrait = look::Make(world, "image_CharacterIcon", character);
    // The inset of 24 on every side leaves the ring visible around a picture 172 across (220 -
    // 48).
    portrait->layout().Stretch(24, 24, 24, 24);
    Image* portraitImage = look::Picture(portrait, "");
    auto* characterAnim = character->AddComponent<SimpleEntryAnimHoriz>();
    characterAnim->time = 0.45f;
    characterAnim->offset = 400;
    characterAnim->fromLeft = true;
    characterAnim->easing = Ease::QuintOut;
    characterAnim->easingOut = Ease::QuintIn;

    // Only the container is switched off. The popup sits on the root and the hands hang below the
    // root, so neither is disabled along with the bubble.
    container->SetActive(false);

    SceneObject* hands = look::Make(world, "TutorialHands", root);
    hands->layout().Stretch();

    auto* popup = root->AddComponent<TutorialPopup>(context);
    popup->projectList = &context.balance.projectData;
    popup->container = MakeRef(container);
    popup->text_Tutorial = MakeRef(text);
    popup->image_CharacterIcon = MakeRef(portraitImage);
    // Both animations are passed as their common base type, so the popup need not know that one
    // scales and the other slides.
    popup->characterEntryAnim = MakeRef<EntryAnimBase>(characterAnim);
    popup->speechBubbleEntryAnim = MakeRef<EntryAnimBase>(bubbleAnim);
    if (data) {
        popup->character_Male = data->character_Male;
        popup->character_Female = data->character_Female;
        for (const TutorialStepData& step : data->tutorials) {
            popup->tutorials.push_back(Step(step, context, events));
        }
        for (const TutorialHandData& hand : data->hands) {
            BuildHand(world, hands, targets, hand, events);
        }
    }
    return root;
}

}  // namespace orvane
