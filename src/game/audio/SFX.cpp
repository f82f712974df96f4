/*
 * Builds the set of clips from a folder, lists it, and checks it against the disk. Each clip's
 * name is both its identity and the stem of its file, and MissingFiles walks the same list that
 * Clips returns. A new field therefore needs a line in InFolder and an entry in Clips, at its
 * place in field order.
 */
#include "game/audio/SFX.h"

#include <system_error>

namespace orvane {

namespace {

// For the folder "audio" and the name "truck" the path is "audio/truck.ogg".
AudioClip InFolder(const std::filesystem::path& folder, const char* name) {
    return {name, (folder / (std::string(name) + ".ogg")).string()};
}

}  // namespace

SFX SFX::InFolder(const std::filesystem::path& folder) {
    SFX s;
    // The orvane:: is needed: inside this member the plain name finds SFX::InFolder and hides the
    // helper.
    s.mainTheme = orvane::InFolder(folder, "mainTheme");
    s.buttonHit = orvane::InFolder(folder, "buttonHit");
    s.tapCircle = orvane::InFolder(folder, "tapCircle");
    s.overlayOpen = orvane::InFolder(folder, "overlayOpen");
    s.overlayClose = orvane::InFolder(folder, "overlayClose");
    s.gemBurst = orvane::InFolder(folder, "gemBurst");
    s.coinBurst = orvane::InFolder(folder, "coinBurst");
    s.unlock = orvane::InFolder(folder, "unlock");
    s.activateAbility = orvane::InFolder(folder, "activateAbility");
    s.tabChange = orvane::InFolder(folder, "tabChange");
    s.helperUpgrade = orvane::InFolder(folder, "helperUpgrade");
    s.tripleBeep = orvane::InFolder(folder, "tripleBeep");
    s.tripleBeepEcho = orvane::InFolder(folder, "tripleBeepEcho");
    s.whoosh = orvane::InFolder(folder, "whoosh");
    s.cheer = orvane::InFolder(folder, "cheer");
    s.cheer2 = orvane::InFolder(folder, "cheer2");
    s.completeProject = orvane::InFolder(folder, "completeProject");
    s.photoClick = orvane::InFolder(folder, "photoClick");
    s.truck = orvane::InFolder(folder, "truck");
    s.clickTruck = orvane::InFolder(folder, "clickTruck");
    s.shopPurchase = orvane::InFolder(folder, "shopPurchase");
    s.boostRewardGet = orvane::InFolder(folder, "boostRewardGet");
    s.phaseUnlock = orvane::InFolder(folder, "phaseUnlock");
    s.errorBeep = orvane::InFolder(folder, "errorBeep");
    return s;
}

std::vector<const AudioClip*> SFX::Clips() const {
    // The pointers lead into this object, so they hold only while it lives, and callers may
    // compare them with a field's address to recognise a clip.
    return {&mainTheme,     &buttonHit,       &tapCircle,      &overlayOpen,     &overlayClose,
            &gemBurst,      &coinBurst,       &unlock,         &activateAbility, &tabChange,
            &helperUpgrade, &tripleBeep,      &tripleBeepEcho, &whoosh,          &cheer,
            &cheer2,        &completeProject, &photoClick,     &truck,           &clickTruck,
            &shopPurchase,  &boostRewardGet,  &phaseUnlock,    &errorBeep};
}

std::vector<std::string> SFX::MissingFiles(const std::filesystem::path& assetRoot) const {
    std::vector<std::string> missing;
    for (const AudioClip* clip : Clips()) {
        std::error_code error;
        // An absolute clip path replaces assetRoot when joined. The error_code overload makes a
        // failed lookup count as missing instead of throwing.
        if (clip->empty() || !std::filesystem::is_regular_file(assetRoot / clip->path, error)) {
            missing.push_back(clip->name);
        }
    }
    return missing;
}

}  // namespace orvane
