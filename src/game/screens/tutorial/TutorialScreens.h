#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/data/TutorialData.h"

namespace orvane {

class SceneObject;
class TutorialEvents;
class World;
struct GameContext;

// Where the authored steps and the guides' portraits are, below the asset folder.
inline constexpr const char* kTutorialFile = "data/tutorial.json";
inline constexpr const char* kGuidePortraitsFile = "art/characters/guides.json";

// The authored tutorial of the asset folder; nothing (and a warning in the log) when either
// file is missing or cannot be read, and the game plays on without a tutorial.
std::optional<TutorialData> LoadTutorial(const std::filesystem::path& assetRoot);

// The guide at the bottom of the project screen, over the phase cards, with its portrait and
// speech bubble, and the pointing hands of the steps over their targets (found by path below
// `targets`, once they exist). Drawn on the tutorial's layer. Returns the guide's root; without
// a tutorial only the project conversations are told.
SceneObject* BuildTutorialGuide(World& world, SceneObject* canvas, SceneObject* targets,
                                const GameContext& context, TutorialEvents& events);

}  // namespace orvane
