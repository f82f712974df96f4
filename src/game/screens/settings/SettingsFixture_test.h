#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/platform/QualitySettings.h"
#include "game/context/ContextFixture.h"
#include "game/screens/settings/SettingsScreens.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "platform/notify/Notifier.h"

namespace orvane {

// The settings overlay on a new game, with quality levels and preferences of the test's own.
class SettingsFixture : public ContextFixture {
protected:
    SettingsFixture() {
        PlayfabUtils::ResetForTests();
        // A trusted time well after the epoch, so times can be moved back.
        PlayfabUtils::lastTimeRecieved = DateTime::FromFileTimeUtc(134'000'000'000'000'000);
    }
    ~SettingsFixture() override {
        world.reset();
        Globals::infiniteMoney = false;
        PlayfabUtils::ResetForTests();
    }

    // The context with the fixture's quality levels and the developer switches as asked.
    const GameContext& Context(bool developer = false) {
        full_ = std::make_unique<GameContext>(context());
        full_->quality = &quality;
        full_->developer = developer;
        full_->notify = notifier;
        return *full_;
    }

    SceneObject* OpenSettings(bool developer = false) {
        overlay = world->CreateFromTemplate(SettingsOverlayTemplate(Context(developer)));
        Ticks(2);
        return overlay;
    }

    // Clicks the button on the object at path below the overlay (or at `from`).
    void Press(const std::string& path, SceneObject* from = nullptr) {
        SceneObject* root = from != nullptr ? from : overlay;
        SceneObject* o = root != nullptr ? root->Find(path) : nullptr;
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
        Button* button = o->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Emit();
        Ticks(1);
    }

    QualitySettings quality;
    SceneObject* overlay = nullptr;
    // The device's notifications; none unless a test gives some.
    notify::Notifier* notifier = nullptr;

private:
    std::unique_ptr<GameContext> full_;
};

}  // namespace orvane
