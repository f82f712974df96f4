#pragma once

namespace orvane {

class SceneObject;

// The draw order of everything that is drawn on a canvas of its own, in one table so the
// stacking can be read at a glance; the screen itself draws on layer 0. A higher layer draws
// above a lower one and takes the input first.
enum class DrawLayer : int {
    BonusAmounts = 500,  // the floating amounts, over the project screen
    Overlay = 600,       // the full-screen overlays, above the project screen and its popups
    Rewards = 650,       // the reward presentation, over the overlay that granted it
    MusicQuestion = 700,
    WelcomeBack = 750,
    LoginPrompt = 800,
    ErrorMessage = 900,   // above every other modal look but the wait overlay
    TapAnimations = 950,  // the touch ripples, over everything players touch
    VideoPlayer = 950,
    LoadingOverlay = 1000  // the wait overlay, above everything
};

// Gives root its own canvas, drawn on this layer.
void DrawOn(SceneObject& root, DrawLayer layer);

}  // namespace orvane
