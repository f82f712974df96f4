#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/audio/AudioClip.h"

namespace orvane {

// Every sound of the game, one clip per use; callers pick the volume scale for their use.
// `helperUpgrade` is kept for completeness of the set but nothing plays it.
struct SFX {
    AudioClip mainTheme;
    AudioClip buttonHit;
    AudioClip tapCircle;
    AudioClip overlayOpen;
    AudioClip overlayClose;
    AudioClip gemBurst;
    AudioClip coinBurst;
    AudioClip unlock;
    AudioClip activateAbility;
    AudioClip tabChange;
    AudioClip helperUpgrade;
    AudioClip tripleBeep;
    AudioClip tripleBeepEcho;
    AudioClip whoosh;
    AudioClip cheer;
    AudioClip cheer2;
    AudioClip completeProject;
    AudioClip photoClick;
    AudioClip truck;
    AudioClip clickTruck;
    AudioClip shopPurchase;
    AudioClip boostRewardGet;
    AudioClip phaseUnlock;
    AudioClip errorBeep;

    // The set as shipped, with paths relative to the asset root ("audio/<name>.ogg"), as the
    // audio output resolves them.
    static SFX Shipped() { return InFolder("audio"); }
    // Each clip is "<name>.ogg" in the folder.
    static SFX InFolder(const std::filesystem::path& folder);

    // Every clip, in field order.
    std::vector<const AudioClip*> Clips() const;
    // Names of the clips without a file, relative paths taken from assetRoot.
    std::vector<std::string> MissingFiles(const std::filesystem::path& assetRoot = {}) const;
};

}  // namespace orvane
