#pragma once

#include <filesystem>

#include "engine/ObjectTemplate.h"

namespace orvane {

class World;
class SceneObject;
struct GameContext;

// The authored looks of the start-up screens: the splash scene, the wait overlay, the login
// prompt, the first-start music question and the player id label.

// Builds the scene "Splash": the start-up pictures, then the end logo, then "MainGame".
// Pictures come from <assetRoot>/art/splash/: every PNG in name order, except the end logo
// (the one named "logo.png" or "<name>-title.png"); without them it shows colour emoji and
// the charity's name.
void BuildSplashScene(World& world, const std::filesystem::path& assetRoot);

// Templates; every one builds a modal full-screen look with a dimmed backdrop.
ObjectTemplate LoadingOverlayTemplate();
// The prompt's error box is ErrorPopupTemplate() (game/kit/ErrorPopup.h).
ObjectTemplate LoginOverlayTemplate(const GameContext& context);
// The question stores its answer in the context's preferences.
ObjectTemplate MusicOverlayTemplate(const GameContext& context);

// A small label at the bottom of `parent` showing the backend player id.
SceneObject* BuildPlayerIdLabel(World& world, SceneObject* parent);

}  // namespace orvane
