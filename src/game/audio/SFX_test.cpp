/*
 * Checks the clip set in memory and against the asset folder in the source tree. The first test
 * pins names, order and paths; the others read the real files and then break a copy of the set to
 * see what is reported.
 */
#include "game/audio/SFX.h"

#include <fstream>

#include <gtest/gtest.h>

namespace orvane {
namespace {

const std::filesystem::path kAssets = ORVANE_SOURCE_DIR "/assets";
const SFX kShipped = SFX::Shipped();

TEST(SFX, HoldsEveryClipInOrderEachNamingItsFile) {
    const std::vector<std::string> names{
        "mainTheme",     "buttonHit",       "tapCircle",      "overlayOpen",     "overlayClose",
        "gemBurst",      "coinBurst",       "unlock",         "activateAbility", "tabChange",
        "helperUpgrade", "tripleBeep",      "tripleBeepEcho", "whoosh",          "cheer",
        "cheer2",        "completeProject", "photoClick",     "truck",           "clickTruck",
        "shopPurchase",  "boostRewardGet",  "phaseUnlock",    "errorBeep"};
    // The folder need not exist, since building the set only puts paths together.
    const SFX sfx = SFX::InFolder("/clips");
    const auto clips = sfx.Clips();
    ASSERT_EQ(clips.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(clips[i]->name, names[i]);
        EXPECT_EQ(clips[i]->path, "/clips/" + names[i] + ".ogg");
    }
}

// The shipped files are small Ogg streams: effects a few KB, the project fanfare (stereo)
// under 200 KB, the three-minute music loop under 3 MB.
TEST(SFX, ShippedClipsAreThereAndSmall) {
    EXPECT_TRUE(kShipped.MissingFiles(kAssets).empty());
    for (const AudioClip* clip : kShipped.Clips()) {
        EXPECT_EQ(clip->path, "audio/" + clip->name + ".ogg");
        std::ifstream in(kAssets / clip->path, std::ios::binary);
        // Zeroed, so a file that is missing or too short fails the comparison.
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic, 4), "OggS") << clip->name;
        const auto size = std::filesystem::file_size(kAssets / clip->path);
        // Clips points into kShipped itself, so comparing addresses picks out the two clips with
        // larger limits.
        const std::uintmax_t limit = clip == &kShipped.mainTheme         ? 3u * 1024 * 1024
                                     : clip == &kShipped.completeProject ? 200u * 1024
                                                                         : 40u * 1024;
        EXPECT_LT(size, limit) << clip->name;
    }
}

TEST(SFX, ReportsClipsWithoutAFile) {
    SFX sfx = kShipped;
    sfx.unlock.path = "/nowhere/unlock.ogg";
    sfx.truck.path.clear();
    EXPECT_EQ(sfx.MissingFiles(kAssets), (std::vector<std::string>{"unlock", "truck"}));
    // The 22 untouched clips are looked up under the root and not found; with the absolute unlock
    // path and the empty truck path that makes 24.
    EXPECT_EQ(sfx.MissingFiles("/nowhere").size(), 24u) << "relative paths follow the root";
}

}  // namespace
}  // namespace orvane
