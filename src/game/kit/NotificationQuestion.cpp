/*
 * Builds the yes/no card about notifications and stores the answer in the preferences.
 * AskForNotificationsOnce decides whether the card is needed and creates it under the root of the
 * caller's object tree. Both buttons and the back action end in Answer, which records that the
 * question was put, saves and destroys the card. That stored flag is what stops later calls from
 * creating another one.
 */
#include "game/kit/NotificationQuestion.h"

#include "engine/World.h"
#include "engine/platform/Preferences.h"
#include "game/context/GameContext.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ModalCard.h"
#include "game/kit/PlayerOptions.h"

namespace orvane {

namespace {
constexpr const char* kQuestionName = "NotificationQuestion";
}

void NotificationQuestion::OnShow() {
    if (Button* b = button_Yes.Get()) {
        yes_ = b->onClick.Connect([this] { Answer(true); });
    }
    if (Button* b = button_NotNow.Get()) {
        notNow_ = b->onClick.Connect([this] { Answer(false); });
    }
}

void NotificationQuestion::OnHide() {
    yes_.Reset();
    notNow_.Reset();
}

bool NotificationQuestion::OnBack() {
    Answer(false);
    return true;
}

void NotificationQuestion::Answer(bool yes) {
    Preferences& preferences = context_.preferences;
    preferences.SetInt(options::kNotificationsAskedKey, 1);
    // A "no" leaves the switch unwritten: with nothing stored, NotificationsOn reads its default
    // of 0, which is off.
    if (yes) {
        preferences.SetInt(options::kNotificationsKey, 1);
    }
    preferences.Save();
    world().Destroy(&object());
}

ObjectTemplate NotificationQuestionTemplate(const GameContext& context) {
    return ObjectTemplate(kQuestionName, [&context](SceneObject& root) {
        World& world = root.world();
        // OnShow skips a button whose Ref is empty, so the root stays inactive until both Refs are
        // set below. Shown earlier, the card could appear with clicks that do nothing.
        root.SetActive(false);
        look::ModalBackdrop(root);
        DrawOn(root, DrawLayer::Confirmation);
        SceneObject* card = look::ModalCard(world, root, {860, 600}, true);
        look::ModalCardText(world, card, "text_Title", "A nudge now and then?", 56, 100, 60,
                            look::kTitleFace);
        TextLabel* text = look::ModalCardText(
            world, card, "text_Question",
            "We can let you know when a relief mission is back, an ability is ready or a boost "
            "has run out, while you are away. You can change this in the settings.",
            170, 250, 42, look::kBodyFace);
        text->autoFit = true;
        text->minSize = 28;
        text->maxSize = 42;
        look::PressButton notNow = look::ModalCardButton(world, card, "button_NotNow", "Not now",
                                                         Colours::colours_Neutral, -200, 340);
        look::PressButton yes = look::ModalCardButton(world, card, "button_Yes", "Yes please",
                                                      Colours::colours_Green, 200, 340);
        auto* question = root.AddComponent<NotificationQuestion>(context);
        question->button_Yes = MakeRef(yes.button);
        question->button_NotNow = MakeRef(notNow.button);
        root.SetActive(true);
    });
}

void AskForNotificationsOnce(const GameContext& context, SceneObject& from) {
    // Notifications that are already on count as an answer, even if the asked flag was never
    // stored.
    if (context.notify == nullptr ||
        context.preferences.GetInt(options::kNotificationsAskedKey, 0) == 1 ||
        options::NotificationsOn(context.preferences)) {
        return;
    }
    // Climbs to the topmost ancestor, so the search below also finds a card that was opened from
    // another object of the same tree.
    SceneObject* top = &from;
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    // The asked flag is written only on an answer, so a card still waiting for one has to be
    // caught here.
    if (top->FindComponentBelow<NotificationQuestion>(true) != nullptr) {
        return;
    }
    from.world().CreateFromTemplate(NotificationQuestionTemplate(context), top);
}

}  // namespace orvane
