#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Button.h"

namespace orvane {

struct GameContext;

// The one-time question whether the game may leave notifications on the device (a mission
// back, an ability ready, a boost over). Yes switches them on; either answer is remembered
// and the question never comes again. The back action counts as "not now".
class NotificationQuestion : public Component, public BackHandler {
    ORVANE_COMPONENT(NotificationQuestion, Component)
public:
    explicit NotificationQuestion(const GameContext& context) : context_(context) {}

    Ref<Button> button_Yes;
    Ref<Button> button_NotNow;

    void Answer(bool yes);
    BackHandler* backHandler() override { return this; }
    bool OnBack() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    const GameContext& context_;
    ScopedConnection yes_;
    ScopedConnection notNow_;
};

ObjectTemplate NotificationQuestionTemplate(const GameContext& context);

// Asks the question over the screen `from` belongs to, unless it was answered before, is
// showing already, or the device has no notifications. Relief missions and abilities call it
// when the player starts one.
void AskForNotificationsOnce(const GameContext& context, SceneObject& from);

}  // namespace orvane
