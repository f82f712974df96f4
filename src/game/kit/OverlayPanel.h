#pragma once

#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Button.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/anim/EntryAnimBase.h"

namespace orvane {

struct GameContext;
class ScrollView;
class SimpleEntryAnimVert;
class World;

// Closes a full-screen overlay: its close button, Escape or the back action slide the panel
// out and then remove the overlay (at once when it has no panel animation).
class OverlayCloser : public Component, public BackHandler {
    ORVANE_COMPONENT(OverlayCloser, Component)
public:
    Ref<Button> button_Close;
    Ref<EntryAnimBase> panelAnim;
    // Hides the overlay at once instead of removing it, for a screen that keeps its state
    // between visits (the shop).
    bool hideOnClose = false;

    void Close();
    bool closing() const { return closing_; }

    // On its way out it still takes the press: one press closes one overlay.
    BackHandler* backHandler() override { return this; }
    bool OnBack() override {
        Close();
        return true;
    }

protected:
    void OnShow() override;
    void OnHide() override { closeClicked_.Reset(); }

private:
    ScopedConnection closeClicked_;
    bool closing_ = false;
};

namespace look {

// The parts of a feature screen made by MakeOverlayPanel.
struct OverlayPanel {
    SceneObject* panel = nullptr;
    SimpleEntryAnimVert* slide = nullptr;
    Button* close = nullptr;
    // The scrolling list area inside the panel and the vertical list it scrolls.
    SceneObject* view = nullptr;
    ScrollView* scroll = nullptr;
    SceneObject* content = nullptr;
    OverlayCloser* closer = nullptr;
};

struct OverlayPanelStyle {
    Vector2 size{980, 1560};
    DrawLayer layer = DrawLayer::Overlay;
    // Insets of the list area inside the panel (left, bottom, right, top).
    float listLeft = 40, listBottom = 40, listRight = 40, listTop = 180;
    float listSpacing = 28;
};

// The frame of every full-screen overlay: a dimmed modal backdrop on root with its own draw
// order and the overlay sounds, and a panel of the given size with its slide up from below
// (played by whoever shows the overlay). The panel has no look of its own yet.
SceneObject* MakeOverlayBackdrop(World& world, SceneObject& root, const GameContext& context,
                                 Vector2 panelSize, DrawLayer layer, SimpleEntryAnimVert*& slide);

// A feature screen as every one of them looks: a dimmed modal backdrop on root with its own
// draw order and the overlay sounds, a white panel that slides up, its title, a red close
// button, and a scrolling list. root is the template's root, built inactive by the caller.
OverlayPanel MakeOverlayPanel(World& world, SceneObject& root, const GameContext& context,
                              const std::string& title, const OverlayPanelStyle& style = {});

}  // namespace look
}  // namespace orvane
