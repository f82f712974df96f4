// The fonts the game draws with have what the art and the numbers need: every emoji the
// backgrounds, the truck skeletons and the projects' phases and helpers name is one glyph of the
// colour emoji font (a sequence the font does not join would come out as a row of separate
// figures), the coin stands in both faces, and the Arabic-Indic digits of large-number suffixes
// have real glyphs, not the missing-glyph box.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/sdl/FontLibrary.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(ORVANE_SOURCE_DIR) / "assets";

// Walks the node and its children, adding each emoji sequence without its prefixes. "grey:emoji:X"
// and "emoji:X" both give X, and the set keeps one copy, so a sequence used in many places is
// rendered once. Sprites that are files are passed over.
void CollectEmoji(const json& node, std::set<std::string>& out) {
    if (node.contains("image") && node["image"].contains("sprite")) {
        std::string sprite = node["image"]["sprite"].get<std::string>();
        while (sprite.starts_with("grey:")) {
            sprite.erase(0, 5);
        }
        if (sprite.starts_with("emoji:")) {
            out.insert(sprite.substr(6));
        }
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            CollectEmoji(child, out);
        }
    }
}

std::set<std::string> BackgroundEmoji() {
    std::set<std::string> found;
    for (int n = 1; n <= 14; ++n) {
        std::ifstream in(kAssets / "streaming/backgrounds" / std::to_string(n));
        std::stringstream text;
        text << in.rdbuf();
        const json doc = json::parse(text.str(), nullptr, false);
        if (doc.is_discarded()) {
            // Records the failure and moves on, so one broken bundle does not hide problems in the
            // others.
            ADD_FAILURE() << "background " << n << " is not JSON";
            continue;
        }
        for (const auto& object : doc["objects"]) {
            CollectEmoji(object, found);
        }
    }
    return found;
}

// The emoji the truck and heart skeletons draw, the gem of the gem bursts among them.
std::set<std::string> SkeletonEmoji() {
    // The gem is put in by hand, so it is tested even if neither skeleton file names it.
    std::set<std::string> found{"\U0001F48E"};
    for (const char* file : {"truck.json", "heart.json"}) {
        std::ifstream in(kAssets / "art/skeletons" / file);
        std::stringstream text;
        text << in.rdbuf();
        const json doc = json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.contains("pictures")) {
            ADD_FAILURE() << file << " is not a skeleton";
            continue;
        }
        for (const auto& [name, picture] : doc["pictures"].items()) {
            const std::string sprite = picture.value("sprite", "");
            if (sprite.starts_with("emoji:")) {
                found.insert(sprite.substr(6));
            }
        }
    }
    return found;
}

// The helpers' portraits and the phases' icons of every project.
std::set<std::string> ProjectEmoji() {
    std::set<std::string> found;
    // Directory order is unspecified, which does no harm because the results go into a set. Each
    // entry in this folder is expected to be a project file; any other one is reported as a
    // failure.
    for (const auto& entry : fs::directory_iterator(kAssets / "data/projects")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const json doc = json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.contains("phases")) {
            ADD_FAILURE() << entry.path() << " is not a project";
            continue;
        }
        for (const auto& phase : doc["phases"]) {
            for (const char* key : {"icon", "helperIconSmall", "helperIconLarge"}) {
                // A missing key reads as an empty string, which fails the prefix test and is
                // skipped.
                const std::string sprite = phase.value(key, "");
                if (sprite.starts_with("emoji:")) {
                    found.insert(sprite.substr(6));
                }
            }
        }
    }
    return found;
}

// Lets unique_ptr free surfaces through SDL. The deleter is not called for a null pointer, so a
// failed render can be held in a Surface as well.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Surfaces of different size or pixel format count as different without a look at the pixels.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) {
        return false;
    }
    // Rows are compared one at a time over width times bytes per pixel, because the pitch may
    // include padding whose content means nothing. A row 10 pixels wide at 4 bytes compares 40
    // bytes even if the pitch is 48.
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0) {
            return false;
        }
    }
    return true;
}

class Glyphs : public ::testing::Test {
protected:
    void SetUp() override {
        // The fatal assertion ends SetUp here, so no faces are added to a library that did not
        // start, and GoogleTest then skips the test body.
        ASSERT_TRUE(fonts_.ok());
        fonts_.AddDefaultFaces();
    }
    FontLibrary fonts_;
};

TEST_F(Glyphs, EveryBackgroundEmojiIsOneGlyph) {
    const std::set<std::string> all = BackgroundEmoji();
    // The lower bound keeps the test from passing with nothing checked when the collecting finds
    // little or nothing.
    ASSERT_GT(all.size(), 100u);
    for (const std::string& sequence : all) {
        Surface picture(fonts_.RenderEmoji(sequence));
        ASSERT_NE(picture, nullptr) << sequence;
        // One emoji is about square; an unjoined sequence is a row of two or more.
        EXPECT_LE(picture->w, picture->h * 3 / 2)
            << sequence << " is " << picture->w << " x " << picture->h;
    }
}

TEST_F(Glyphs, EveryTruckAndHeartEmojiIsOneGlyph) {
    const std::set<std::string> all = SkeletonEmoji();
    ASSERT_GE(all.size(), 8u) << "six hearts, the crate, the sparkle and the gem";
    for (const std::string& sequence : all) {
        // The Surface takes ownership of the rendered picture and frees it at the end of each
        // pass.
        Surface picture(fonts_.RenderEmoji(sequence));
        ASSERT_NE(picture, nullptr) << sequence;
        // With a height of 40 the width may be up to 60: one roughly square figure fits, while two
        // side by side would be about 80 wide and fail.
        EXPECT_LE(picture->w, picture->h * 3 / 2)
            << sequence << " is " << picture->w << " x " << picture->h;
    }
}

TEST_F(Glyphs, EveryPhaseIconAndHelperPortraitIsOneGlyph) {
    const std::set<std::string> all = ProjectEmoji();
    // The count is of distinct sequences, not of uses, because the set drops repeats.
    ASSERT_GT(all.size(), 200u);
    for (const std::string& sequence : all) {
        Surface picture(fonts_.RenderEmoji(sequence));
        ASSERT_NE(picture, nullptr) << sequence;
        EXPECT_LE(picture->w, picture->h * 3 / 2)
            << sequence << " is " << picture->w << " x " << picture->h;
    }
}

TEST_F(Glyphs, TheCoinComesFromTheColourEmojiFontInBothFaces) {
    const std::string coin = "\U0001FA99";
    Surface picture(fonts_.RenderEmoji(coin));
    EXPECT_NE(picture, nullptr);
    for (int face : {0, 1}) {
        std::vector<TextRun> runs;
        fonts_.SplitRuns(coin, face, runs);
        // A single run in a bitmap font shows that the coin is drawn from the colour font
        // whichever face the text starts in.
        ASSERT_EQ(runs.size(), 1u) << face;
        EXPECT_TRUE(fonts_.IsBitmap(runs[0].font)) << "face " << face;
    }
}

TEST_F(Glyphs, ArabicIndicDigitsHaveGlyphsInBothFaces) {
    // A code point no font has, drawn in the same font: the missing-glyph box.
    const std::string missing = "\U0010FFFD";
    for (int face : {0, 1}) {
        for (char32_t cp = 0x0660; cp <= 0x0669; ++cp) {
            // Builds the two-byte UTF-8 form. U+0660 shifted right by 6 is 0x19, giving the lead
            // byte 0xD9, and its low six bits are 0x20, giving 0xA0. The lead mask 0xD8 holds for
            // this range only, since it already contains two bits of the code point.
            const std::string digit = {static_cast<char>(0xD8 | (cp >> 6)),
                                       static_cast<char>(0x80 | (cp & 0x3F))};
            std::vector<TextRun> runs;
            fonts_.SplitRuns(digit, face, runs);
            ASSERT_EQ(runs.size(), 1u);
            Surface drawn(fonts_.RenderRun(runs[0], 40));
            // The box is rendered with the font chosen for the digit and at the same size, so
            // equal pixels can only mean that the digit has no glyph there. With another font the
            // two would differ and the test would prove nothing.
            Surface box(fonts_.RenderRun({missing, runs[0].font}, 40));
            ASSERT_NE(drawn, nullptr);
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(SamePixels(drawn.get(), box.get()))
                << "U+" << std::hex << static_cast<unsigned>(cp) << " in face " << face
                << " is drawn as the missing-glyph box";
        }
    }
}

}  // namespace
}  // namespace orvane
