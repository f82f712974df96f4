/*
 * Checks that OK removes the error box while it is shown and does nothing while it is hidden. Box
 * assembles the parts by hand instead of using the template, and activates the root last so that
 * OnShow finds the button already set.
 */
#include "game/kit/ErrorPopup.h"

#include <gtest/gtest.h>

#include "engine/World.h"

namespace orvane {
namespace {

struct Box {
    SceneObject* root;
    Button* ok;
    TextLabel* text;
    ErrorPopup* popup;

    explicit Box(World& world) {
        root = world.CreateObject("ErrorPopup");
        root->SetActive(false);
        ok = world.CreateObject("button_OK", root)->AddComponent<Button>();
        text = world.CreateObject("text_ErrorMessage", root)->AddComponent<TextLabel>();
        popup = root->AddComponent<ErrorPopup>();
        popup->button_OK = MakeRef(ok);
        popup->text_ErrorMessage = MakeRef(text);
        root->SetActive(true);
    }
};

TEST(ErrorPopup, InitShowsTheMessageAndOkRemovesTheBox) {
    World world;
    Box box(world);
    box.popup->Init("Login failed, check your internet connection before trying again.");
    EXPECT_EQ(box.text->text(),
              "Login failed, check your internet connection before trying again.");
    // The reference can still be asked after the object is gone, unlike the raw pointer in box.
    const Ref<SceneObject> root = MakeRef(box.root);
    box.ok->OnClick(PointerData{});
    world.Tick(0.01f);
    EXPECT_FALSE(root.Alive());
}

TEST(ErrorPopup, OkDoesNothingWhileTheBoxIsHidden) {
    World world;
    Box box(world);
    const Ref<SceneObject> root = MakeRef(box.root);
    box.root->SetActive(false);
    box.ok->onClick.Emit();
    world.Tick(0.01f);
    ASSERT_TRUE(root.Alive());
    // Showing the box again reconnects OK, so the same button now removes it.
    box.root->SetActive(true);
    box.ok->onClick.Emit();
    world.Tick(0.01f);
    EXPECT_FALSE(root.Alive());
}

}  // namespace
}  // namespace orvane
