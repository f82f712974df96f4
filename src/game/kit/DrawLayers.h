#pragma once

namespace orvane {

class SceneObject;

// The draw order of everything that is drawn on a canvas of its own, in one table so the
// stacking can be read at a glance; the screen itself draws on layer 0. A higher layer draws
// above a lower one and takes the input first.
enum class DrawLayer : int {
    // Delivery trucks: the nearest of the four tracks draws at this order, each farther one
    // 25 lower (so down to 25), over the main window that takes taps on its illustration.
    TruckTracks = 100,
    TruckHeart = 450,    // a tapped truck's heart, over every truck
    BonusAmounts = 500,  // the floating amounts, over the project screen
    Tutorial = 520,      // the guide and its pointing hands, over the cards, under every overlay
    ProjectName = 550,   // the project's name banner, over the popups and under every overlay
    Overlay = 600,       // the full-screen overlays, above the project screen and its popups
    Confirmation = 650,  // a question an overlay asks, such as the save deletion's
    Rewards = 655,       // the reward presentation, over the overlay that granted it
    GemBursts = 660,     // gems flying in after a refresh, also over an open shop
    MusicQuestion = 700,
    WelcomeBack = 750,
    LoginPrompt = 800,
    ErrorMessage = 900,   // above every other modal look but the wait overlay
    TapAnimations = 950,  // the touch ripples, over everything players touch
    VideoPlayer = 950,
    LoadCover = 990,        // hides the screen until the player's progress has loaded
    LoadingOverlay = 1000,  // the wait overlay, above everything the game draws
    StoreSheet = 1050       // the app store's purchase sheet, over the wait that awaits it
};

// Gives root its own canvas, drawn on this layer (lowered by `below`, for layers that span a
// range of orders).
void DrawOn(SceneObject& root, DrawLayer layer, int below = 0);

}  // namespace orvane
