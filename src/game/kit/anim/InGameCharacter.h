#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/kit/anim/CharacterReparent.h"

namespace orvane {

struct GameContext;
class Random;
class SkeletonView;

// A person of the project's scene, played by a skeleton: its working animations loop while
// the project grows, it moves where the scene's rules say once a phase is reached or the
// project completed, and on completion it switches to its celebration.
class InGameCharacter : public Component {
    ORVANE_COMPONENT(InGameCharacter, Component)
public:
    // It reads the current project from the context's player state.
    explicit InGameCharacter(const GameContext& context) : context_(context) {}

    // Animation names, one per track.
    std::vector<std::string> animations;
    std::vector<std::string> animationsAfterCompletion;
    std::vector<CharacterReparent> reparenting;
    Ref<SkeletonView> skeletonGraphic;
    int32_t knownPhase = 0;
    bool knownCompleted = false;

    // Seam: the platform's shared random source when not set.
    void SetRandom(Random* random) { random_ = random; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    // The highest phase of the current project with a level, or 1 when none has one.
    int32_t CurrentPhase() const;
    bool Completed() const;
    void ApplyReparenting();
    void Reparent(const CharacterReparent& rule);
    void CompletionStep();
    Random& random() const;

    const GameContext& context_;
    Random* random_ = nullptr;
};

}  // namespace orvane
