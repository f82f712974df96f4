/*
 * Turns the plain portrait characters of a project's background into animated skeletons.
 * LoadCharacterSkeletons reads the shared kinds once; AnimateCharacter then picks a kind by phase,
 * copies it, puts the portrait in as its figure and adds the view and the InGameCharacter that
 * plays it. If the background has a "Completed" object, the character also gets a spot there to
 * move to.
 */
#include "game/screens/project/MainWindowCharacters.h"

#include <string>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/motion/SkeletonLoader.h"
#include "engine/motion/SkeletonView.h"
#include "engine/ui/Graphic.h"
#include "game/kit/anim/InGameCharacter.h"

namespace orvane {

namespace {

// These are the file names under art/characters, and their order decides which phase gets which
// kind.
constexpr const char* kKinds[] = {"builder", "carrier", "waterer"};
// Skeleton units of a figure's height.
constexpr float kFigureHeight = 100;
// Phases spread over the width of the celebration; the last of them lands at the right end.
constexpr int32_t kPlaces = 15;

// Where the character of phase stands at the celebration: two loose rows along the front.
SceneObject* CelebrationSpot(SceneObject& background, int32_t phase) {
    SceneObject* completed = background.Find("Completed");
    if (completed == nullptr) {
        return nullptr;
    }
    const std::string name = "Spot" + std::to_string(phase);
    // A spot that already exists is used as it is, with its own position, and no second one is
    // made for the phase.
    if (SceneObject* spot = completed->Find(name)) {
        return spot;
    }
    SceneObject* spot = background.world().CreateObject(name, completed);
    // Runs from 0 to 1: phase 1 gives 0, phase 8 gives 7 / 14 = 0.5 and phase 15 gives 1.
    const float across = static_cast<float>(phase - 1) / static_cast<float>(kPlaces - 1);
    const bool frontRow = phase % 2 == 1;
    const float front = frontRow ? 0.03f : 0.15f;
    // The back row draws before the front one, so nobody stands in front of a nearer face.
    if (SceneObject* first = completed->Find("Spot1"); !frontRow && first != nullptr) {
        // Taking the index of Spot1 places this spot ahead of it among the siblings.
        spot->MoveToIndex(first->SiblingIndex());
    }
    RectLayout& l = spot->layout();
    // Equal anchors and a zero size make the spot a point. Across the width it lies between 0.07
    // and 0.93, so phase 8 stands at 0.07 + 0.86 * 0.5 = 0.5.
    l.anchorMin = l.anchorMax = {0.07f + 0.86f * across, front};
    l.sizeOffset = {0, 0};
    return spot;
}

}  // namespace

CharacterSkeletons LoadCharacterSkeletons(const std::filesystem::path& assetRoot) {
    CharacterSkeletons out;
    for (const char* kind : kKinds) {
        SkeletonLoadResult loaded =
            LoadSkeletonFile(assetRoot / "art" / "characters" / (std::string(kind) + ".json"));
        if (!loaded.ok()) {
            Log::Error("Character skeleton: " + loaded.error);
            continue;
        }
        // AnimateCharacter uses the index of "figure" without checking it, so a skeleton that
        // lacks the picture must not get into the list.
        if (loaded.skeleton->FindPicture("figure") < 0) {
            Log::Error("Character skeleton " + std::string(kind) + ": no picture named 'figure'");
            continue;
        }
        out.kinds.push_back(std::move(loaded.skeleton));
    }
    return out;
}

void AnimateCharacter(SceneObject& character, int32_t phase, const GameContext& context,
                      const CharacterSkeletons& skeletons) {
    // Both checks protect the choice of kind below: an empty list would mean a remainder by zero,
    // and a phase under 1 would turn into a huge unsigned number.
    if (skeletons.kinds.empty() || phase < 1) {
        return;
    }
    auto* portrait = character.GetComponent<Image>();
    // With three kinds loaded, phases 1, 2 and 3 take them in order and phase 4 starts again at
    // the first. If one was left out, the cycle runs over the remaining two.
    const size_t kind = static_cast<size_t>(phase - 1) % skeletons.kinds.size();
    // The helper's own portrait is the figure; the rest of the kind is shared.
    auto definition = std::make_shared<SkeletonDefinition>(*skeletons.kinds[kind]);
    if (portrait != nullptr && !portrait->sprite.empty()) {
        // Changes the copy made for this character, so others of the same kind keep their own
        // figures.
        definition->pictures[static_cast<size_t>(definition->FindPicture("figure"))].sprite =
            portrait->sprite;
        // Hidden by its alpha, which leaves the Image and its sprite in place. Without a sprite
        // this is skipped and the skeleton keeps the figure from its file.
        portrait->color.a = 0;  // the skeleton draws the person now
    }

    SceneObject* rig = character.world().CreateObject("Skeleton", &character);
    RectLayout& l = rig->layout();
    // The skeleton stands on the character's own point (its feet).
    l.anchorMin = l.anchorMax = character.layout().pivot;
    l.sizeOffset = {0, 0};
    // Scales the skeleton to the character's height: a height of 150 gives 1.5 in both directions.
    const float size = character.layout().sizeOffset.y / kFigureHeight;
    l.scale = {size, size};
    auto* view = rig->AddComponent<SkeletonView>(std::move(definition));

    auto* person = character.AddComponent<InGameCharacter>(context);
    person->skeletonGraphic = MakeRef(view);
    person->animations = {"idle", "work"};
    person->animationsAfterCompletion = {"anim_idle", "action_celebrate"};
    // The background is expected two levels up, as the parent of the object that holds the
    // characters. Where that level is absent, the character is still animated but gets no
    // celebration spot.
    SceneObject* cast = character.parent();
    SceneObject* background = cast != nullptr ? cast->parent() : nullptr;
    if (background != nullptr) {
        if (SceneObject* spot = CelebrationSpot(*background, phase)) {
            person->reparenting.push_back({MakeRef(spot), 0, true, {0, 0}});
        }
    }
}

}  // namespace orvane
