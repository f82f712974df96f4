#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace orvane {

struct GameContext;
class SceneObject;
struct SkeletonDefinition;

// The kinds of people of the main window (a builder, a carrier, a waterer), each a skeleton
// of assets/art/characters with "idle" and "work" while the project grows and "anim_idle"
// and "action_celebrate" once it is completed; its "figure" picture is the helper's portrait.
struct CharacterSkeletons {
    std::vector<std::shared_ptr<const SkeletonDefinition>> kinds;
};

// Loads every kind; one that cannot be read is logged as an error and left out.
CharacterSkeletons LoadCharacterSkeletons(const std::filesystem::path& assetRoot);

// Makes a background's character (the helper of phase) a skeleton that plays the phase's
// kind with the portrait its picture shows, and gathers it in the "Completed" celebration
// when the project is completed. Without kinds the character keeps its plain picture.
void AnimateCharacter(SceneObject& character, int32_t phase, const GameContext& context,
                      const CharacterSkeletons& skeletons);

}  // namespace orvane
