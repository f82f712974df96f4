/*
 * Keeps a project's illustration in step with the player save. On start the window can read its
 * parts from a loaded background, sorting named groups into phase entries and characters into
 * slots by phase, and then sets everything to the saved state. After that each frame compares the
 * save with the last known phase and completion, refreshes the entries when either has advanced,
 * and lets newly hired helpers enter. Nothing notifies the window, so the known values are what
 * stops it from repeating a refresh.
 */
#include "game/screens/project/ProjectGameWindow.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/platform/Random.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/kit/anim/InGameCharacter.h"
#include "game/kit/look/BackgroundSetter.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

constexpr float kPopSeconds = 0.7f;
constexpr float kBobHeight = 8;
// Time for one way only: up and back down again takes 2.6 seconds.
constexpr float kBobSeconds = 1.3f;

// A whole positive number making up all of text, as the art's group names carry them.
std::optional<int32_t> PositiveNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check refuses trailing text such as "3a", ec catches overflow and text without
    // digits, and the last test drops 0 and negative numbers, which from_chars does accept.
    if (text.empty() || ec != std::errc() || ptr != end || value < 1) {
        return std::nullopt;
    }
    return value;
}

// "Phase<N>" or "Phase<N>To<M>"; nothing for any other name.
std::optional<EnableAtPhase> PhaseGroup(std::string_view name) {
    constexpr std::string_view kPrefix = "Phase";
    if (!name.starts_with(kPrefix)) {
        return std::nullopt;
    }
    name.remove_prefix(kPrefix.size());
    // For "Phase3To6" the rest is "3To6": "To" is found at 1, so "3" is the start and the text
    // from 3 on, "6", is the end. Without "To" the position is npos and substr takes the whole
    // rest as the start.
    const size_t to = name.find("To");
    EnableAtPhase entry;
    const auto from = PositiveNumber(name.substr(0, to));
    if (!from) {
        return std::nullopt;
    }
    entry.enableAtPhase = *from;
    if (to != std::string_view::npos) {
        const auto until = PositiveNumber(name.substr(to + 2));
        if (!until) {
            return std::nullopt;
        }
        entry.disableAtPhase = *until;
    }
    return entry;
}

}  // namespace

void ProjectGameWindow::OnStart() {
    // Has to come before the loop below, so that characters read from the background are shown or
    // hidden too. Without a setter or a loaded background, the lists stay as they were filled from
    // outside.
    if (BackgroundSetter* setter = backgroundSetter.Get()) {
        if (SceneObject* background = setter->background()) {
            AddFromBackground(*background);
        }
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        // Any level but 0 counts here, while OnHelperHired asks for one above 0. A level of -1 is
        // therefore shown at the start but would not make a character appear later.
        if (HelperLevel(i) != 0) {
            ShowCharacter(i);
        } else if (SceneObject* character = characters[i].Get()) {
            character->SetActive(false);
        }
    }
    OnPhaseUnlocked();
    // What the start just showed is known, so the first frame does not show it again.
    knownPhase = CurrentPhase();
    knownCompleted = Completed();
}

void ProjectGameWindow::OnFrame() {
    const int32_t current = CurrentPhase();
    // Only a rise counts. If the phase jumps from 2 to 6, one call is enough, since
    // OnPhaseUnlocked works out every entry afresh from the current phase.
    if (current > knownPhase) {
        OnPhaseUnlocked();
        knownPhase = current;
    }
    if (!knownCompleted && Completed()) {
        OnPhaseUnlocked();
        knownCompleted = true;
    }
    OnHelperHired();
}

void ProjectGameWindow::OnPhaseUnlocked() {
    const int32_t current = CurrentPhase();
    const bool completed = Completed();
    Globals::Log("OnPhaseUnlocked: " + std::to_string(current));
    for (const EnableAtPhase& entry : toEnableAtEachPhase) {
        const bool shown = entry.ShownAt(current, completed);
        for (const Ref<SceneObject>& part : entry.objects) {
            SetShown(part, shown);
        }
    }
}

void ProjectGameWindow::OnHelperHired() {
    for (size_t i = 0; i < characters.size(); ++i) {
        if (HelperLevel(i) > 0) {
            ShowCharacter(i);
        }
    }
}

int32_t ProjectGameWindow::CurrentPhase() {
    const ProjectSaveData& project = SaveData().GetCurrentProject();
    // Searches from the top, so gaps do not matter: levels on phases 1 and 4 alone give 4.
    // Counting i down to 1 and reading i - 1 keeps the unsigned index from wrapping.
    for (size_t i = project.phases.size(); i > 0; --i) {
        if (project.phases[i - 1].level > 0) {
            return static_cast<int32_t>(i);
        }
    }
    return 1;
}

void ProjectGameWindow::AddFromBackground(SceneObject& background) {
    for (size_t i = 0; i < background.childCount(); ++i) {
        SceneObject* group = background.GetChild(i);
        const std::string& name = group->name();
        if (auto entry = PhaseGroup(name)) {
            entry->objects.push_back(MakeRef(group));
            toEnableAtEachPhase.push_back(std::move(*entry));
        } else if (name == "Completed") {
            // A start phase of 0 is never reached by phase, so only completion shows this group.
            // The entry below starts at 1, the lowest phase there is, and so shows until
            // completion.
            toEnableAtEachPhase.push_back({0, 0, true, false, {MakeRef(group)}});
        } else if (name == "BeforeCompletion") {
            toEnableAtEachPhase.push_back({1, 0, false, true, {MakeRef(group)}});
        } else if (name.starts_with("Phase")) {
            Log::Warning("Background " + background.name() + ": no phases in the name " + name);
        }
    }
    SceneObject* cast = background.Find("Characters");
    if (cast == nullptr) {
        return;
    }
    for (size_t i = 0; i < cast->childCount(); ++i) {
        SceneObject* character = cast->GetChild(i);
        std::string_view name = character->name();
        const auto phase = name.starts_with("Character")
                               ? PositiveNumber(name.substr(std::string_view("Character").size()))
                               : std::nullopt;
        // The upper limit also keeps a stray name such as Character99 from stretching the list to
        // slots that have no saved phase.
        if (!phase || *phase > kSavedPhasesPerProject) {
            Log::Warning("Background " + background.name() + ": no phase for the character " +
                         character->name());
            continue;
        }
        const size_t index = static_cast<size_t>(*phase - 1);
        // Children may come in any order: Character3 first makes three slots, and Character1 then
        // fills slot 0. Slots without a character stay empty, and of two with the same number the
        // later one wins.
        if (characters.size() <= index) {
            characters.resize(index + 1);
        }
        characters[index] = MakeRef(character);
        // Runs before OnStart shows anyone, so Enter already finds the InGameCharacter that
        // dressing may add.
        if (dressCharacter) {
            dressCharacter(*character, *phase);
        }
    }
}

PlayerSaveData& ProjectGameWindow::SaveData() {
    return context_.saveData;
}

bool ProjectGameWindow::Completed() {
    return SaveData().GetCurrentProject().isCompleted;
}

int32_t ProjectGameWindow::HelperLevel(size_t characterIndex) {
    const ProjectSaveData& project = SaveData().GetCurrentProject();
    // The list may be longer than the saved phases; a character beyond them counts as not hired.
    return characterIndex < project.phases.size() ? project.phases[characterIndex].helperLevel : 0;
}

void ProjectGameWindow::ShowCharacter(size_t index) {
    SceneObject* character = characters[index].Get();
    // Being active marks a character as already entered, which is why OnHelperHired can call this
    // every frame without restarting the entrance.
    if (character == nullptr || character->active()) {
        return;
    }
    if (rests_.size() < characters.size()) {
        rests_.resize(characters.size());
    }
    Rest& rest = rests_[index];
    // Taken only once, because Enter sets the scale to 0 and the bobbing moves the position; a
    // later reading could store those values as the authored ones.
    if (!rest.taken) {
        rest = {true, character->layout().scale, character->layout().anchoredPosition};
    }
    character->SetActive(true);
    Enter(*character, rest);
}

void ProjectGameWindow::Enter(SceneObject& character, const Rest& rest) {
    Tweener& tweens = Tweener::Of(character);
    // An endless bob left from an earlier entrance would otherwise go on moving the character
    // against the new tweens.
    tweens.CancelAll();
    character.layout().scale = {0, 0};
    character.layout().anchoredPosition = rest.position;
    const float restY = rest.position.y;
    // Characters hired together should not bob in step.
    const float bobDelay = Random::Shared().Range(0.0f, 0.6f);
    // Reduced motion: the character simply stands there, and does not bob.
    if (world().display.reducedMotion.Value) {
        character.layout().scale = rest.scale;
        return;
    }
    Tween& pop = tweens.Scale(rest.scale, kPopSeconds, Ease::ElasticOut);
    if (character.GetComponent<InGameCharacter>() != nullptr) {
        return;  // its skeleton moves it from here
    }
    // The numbers are captured by value because this runs after Enter has returned. The bob starts
    // from the rest position and only goes above it, so a rest at 0 moves between 0 and 8.
    pop.OnComplete([&character, restY, bobDelay] {
        Tweener::Of(character)
            .MoveY(restY + kBobHeight, kBobSeconds, Ease::SineInOut)
            .SetDelay(bobDelay)
            .SetLoops(-1, LoopMode::PingPong);
    });
}

}  // namespace orvane
