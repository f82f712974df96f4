#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/screens/project/EnableAtPhase.h"

namespace orvane {

struct GameContext;
class BackgroundSetter;
class PlayerSaveData;

// The illustrated main window: the project's scene fills up as phases unlock, changes on
// completion, and each phase's helper appears once hired. It reads only the save, so it
// catches up with whatever unlocked or hired since the last frame.
class ProjectGameWindow : public Component {
    ORVANE_COMPONENT(ProjectGameWindow, Component)
public:
    // It reads the context's player state.
    explicit ProjectGameWindow(const GameContext& context) : context_(context) {}

    std::vector<EnableAtPhase> toEnableAtEachPhase;
    // Element k is the helper of phase k + 1.
    std::vector<Ref<SceneObject>> characters;
    int32_t knownPhase = 0;
    bool knownCompleted = false;

    // Called for every character read from the background, with its phase (the main window
    // makes them animated people).
    std::function<void(SceneObject& character, int32_t phase)> dressCharacter;

    // When set, the entries and characters are read from its loaded background when the
    // window first runs. It must run first: earlier on the same object, or above it.
    Ref<BackgroundSetter> backgroundSetter;

    // Shows and hides the illustration's parts for the current phase and completion.
    void OnPhaseUnlocked();
    // Shows every hired helper's character; never hides one.
    void OnHelperHired();
    // The highest phase with a level above 0, or 1 when none has.
    int32_t CurrentPhase();

    // Reads a background laid out by the art convention: children of the root named
    // "Phase<N>" (shown from phase N), "Phase<N>To<M>" (from N until M), "Completed" (only
    // once completed) and "BeforeCompletion" (until completed) become entries; the children
    // "Character<K>" of "Characters" become the helper of phase K.
    void AddFromBackground(SceneObject& background);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    // A character's authored scale and place, taken before its first entrance.
    struct Rest {
        bool taken = false;
        Vector2 scale;
        Vector2 position;
    };

    PlayerSaveData& SaveData();
    bool Completed();
    int32_t HelperLevel(size_t characterIndex);
    void ShowCharacter(size_t index);
    // Pops the character in, then keeps it bobbing gently.
    void Enter(SceneObject& character, const Rest& rest);

    const GameContext& context_;
    std::vector<Rest> rests_;
};

}  // namespace orvane
