#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Resources.h"

struct _TTF_Font;
struct SDL_Surface;

namespace orvane {

// Fonts through SDL_ttf, with fallback by runs: each face is a chain of font files (text
// font, a font with the Arabic-Indic digits, the colour emoji font, an icon font) and text is
// cut into runs by the first font of the chain that has each character.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return ok_; }
    // Adds a face from the files that exist (missing ones are skipped with a log line);
    // returns its number, or -1 when no file of the chain could be opened.
    int AddFace(const std::vector<std::filesystem::path>& chain);
    // Body (0) and title (1) faces from the fonts Debian installs under /usr/share/fonts.
    void AddDefaultFaces();

    void SplitRuns(std::string_view utf8, int face, std::vector<TextRun>& out);
    float RunWidth(const TextRun& run, int pixelSize);
    float LineHeight(int face, int pixelSize);
    // White glyphs (emoji in colour) at the font's own size; the caller owns the surface.
    SDL_Surface* RenderRun(const TextRun& run, int pixelSize);
    // Colour emoji: drawn in their own colours (only opacity applies), in one size.
    bool IsBitmap(int font) const {
        return font >= 0 && font < static_cast<int>(files_.size()) && files_[font].bitmap;
    }
    // One emoji sequence as a picture: through the body face's colour emoji font, or its text
    // font when that is not installed. Null, with one error logged, when that font lacks a
    // character of it. The caller owns the surface.
    SDL_Surface* RenderEmoji(std::string_view sequence);
    // Bitmap fonts come in one size: draw their surfaces scaled by this.
    float DrawScale(int font, int pixelSize);

private:
    struct FontFile {
        std::filesystem::path path;
        bool bitmap = false;  // colour emoji: a single strike
    };
    _TTF_Font* Get(int font, int pixelSize);
    bool Has(int font, char32_t cp);

    bool ok_ = false;
    std::vector<FontFile> files_;
    std::vector<std::vector<int>> faces_;
    std::map<std::pair<int, int>, _TTF_Font*> open_;
    std::unordered_map<std::string, float> widths_;
};

}  // namespace orvane
