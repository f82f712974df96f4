/*
 * Opens fonts through SDL_ttf, splits text into runs that each use one font, and measures and
 * draws them. AddFace lists each font file once in files_ and stores a face as a chain of indexes
 * into that list, in order of preference. SplitRuns picks a font from the chain for each
 * character, and RunWidth and RenderRun work on the runs it yields. They get their fonts from Get,
 * which keeps opened ones until the destructor. Bitmap fonts open at a single size, so DrawScale
 * gives the factor that fits them to the text.
 */
#include "engine/sdl/FontLibrary.h"

#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_ttf.h>

#include "core/Log.h"

namespace orvane {

namespace {
constexpr int kBitmapOpenSize = 109;  // the emoji font's strike

// Decodes one UTF-8 character; invalid bytes come out as U+FFFD one byte at a time.
char32_t Next(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length; 0 marks a byte that cannot start a
    // character. For the bytes C3 A9, the first gives length 2 and the value 3, the second adds 29
    // hex, making U+00E9. i must lie inside s on entry and moves by at least one on each path, so
    // loops over Next end.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // Gives up only the first byte, so a valid character that begins at the unexpected byte is
        // still read.
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3f);
    }
    i += static_cast<size_t>(len);
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// Characters that belong to the character before them (emoji joiners, variation selectors,
// skin tones, keycaps, tag sequences of flags).
bool Continues(char32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 ||
           (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}
}  // namespace

FontLibrary::FontLibrary() {
    ok_ = TTF_WasInit() != 0 || TTF_Init() == 0;
    if (!ok_) {
        Log::Error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) {
        TTF_CloseFont(font);
    }
    if (ok_) {
        TTF_Quit();
    }
}

// Returns the new face's index, or -1 when no file of the chain opens. Files that fail are left
// out, but a stored chain has at least one entry, which the calls to front() elsewhere rely on.
int FontLibrary::AddFace(const std::vector<std::filesystem::path>& chain) {
    std::vector<int> face;
    for (const auto& path : chain) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            Log::Warning("Font " + path.string() + " is not installed; skipping it");
            continue;
        }
        int index = -1;
        // A path already listed keeps its index, so faces with a common fallback share its open
        // fonts.
        for (size_t i = 0; i < files_.size(); ++i) {
            if (files_[i].path == path) {
                index = static_cast<int>(i);
            }
        }
        if (index < 0) {
            files_.push_back({path, path.filename().string().find("Emoji") != std::string::npos});
            index = static_cast<int>(files_.size()) - 1;
        }
        if (Get(index, 32) != nullptr) {
            face.push_back(index);
        }
    }
    if (face.empty()) {
        Log::Error("No font of a face could be opened");
        return -1;
    }
    faces_.push_back(face);
    return static_cast<int>(faces_.size()) - 1;
}

void FontLibrary::AddDefaultFaces() {
    const std::filesystem::path root = "/usr/share/fonts/truetype";
    const std::filesystem::path digits = root / "dejavu/DejaVuSans.ttf";
    const std::filesystem::path emoji = root / "noto/NotoColorEmoji.ttf";
    const std::filesystem::path icons = root / "fork-awesome/forkawesome-webfont.ttf";
    // Text fonts come before emoji and icons, so a character found in several takes its text form
    // by default. Whichever face is stored first becomes face 0, the fallback for a bad face
    // index.
    AddFace({root / "noto/NotoSans-Regular.ttf", digits, emoji, icons});
    AddFace({root / "comfortaa/Comfortaa-Bold.ttf", root / "noto/NotoSans-Bold.ttf",
             root / "dejavu/DejaVuSans-Bold.ttf", emoji, icons});
}

TTF_Font* FontLibrary::Get(int font, int pixelSize) {
    if (font < 0 || font >= static_cast<int>(files_.size())) {
        return nullptr;
    }
    const int size = files_[font].bitmap ? kBitmapOpenSize : std::max(1, pixelSize);
    const auto key = std::make_pair(font, size);
    if (auto it = open_.find(key); it != open_.end()) {
        return it->second;
    }
    TTF_Font* f = TTF_OpenFont(files_[font].path.c_str(), size);
    if (f == nullptr) {
        Log::Error("Cannot open font " + files_[font].path.string() + ": " + TTF_GetError());
    }
    // A failed open is stored too, as null, so it is logged once per font and size and not tried
    // again. The library keeps ownership of the fonts it returns.
    open_[key] = f;
    return f;
}

bool FontLibrary::Has(int font, char32_t cp) {
    TTF_Font* f = Get(font, 32);
    return f != nullptr && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
}

// Appends to out without clearing it, and goes on filling its last run while the font stays the
// same.
void FontLibrary::SplitRuns(std::string_view utf8, int face, std::vector<TextRun>& out) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) {
        face = 0;
    }
    if (faces_.empty()) {
        return;
    }
    const std::vector<int>& chain = faces_[face];
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = Next(utf8, i);
        int font = -1;
        // Modifiers stay with their base character whether or not its font has them, since a
        // sequence can only combine when drawn in one call. With nothing before it, a modifier is
        // placed like other characters.
        if (Continues(cp) && !out.empty()) {
            font = out.back().font;
        } else if (cp == ' ' && Has(chain.front(), cp)) {
            // Spaces take the text font's width, also between emoji and icons.
            font = chain.front();
        } else {
            // A following U+FE0F asks for the emoji form even where a text font has one.
            size_t peek = i;
            // peek is a copy, so the selector itself is left for the next pass, which adds it to
            // this run.
            const bool emojiForm = peek < utf8.size() && Next(utf8, peek) == 0xFE0F;
            for (int f : chain) {
                if ((!emojiForm || files_[f].bitmap) && Has(f, cp)) {
                    font = f;
                    break;
                }
            }
            // When the emoji form was asked for and no bitmap font has it, settle for the first
            // font with the character.
            if (font < 0) {
                for (int f : chain) {
                    if (Has(f, cp)) {
                        font = f;
                        break;
                    }
                }
            }
            if (font < 0) {
                font = chain.front();
            }
        }
        if (out.empty() || out.back().font != font) {
            out.push_back({"", font});
        }
        Append(out.back().text, cp);
    }
}

float FontLibrary::DrawScale(int font, int pixelSize) {
    if (font < 0 || font >= static_cast<int>(files_.size()) || !files_[font].bitmap) {
        return 1;
    }
    TTF_Font* f = Get(font, pixelSize);
    const int h = f != nullptr ? TTF_FontHeight(f) : 0;
    // A line of the bitmap font comes out 1.17 times the text size: at size 32 that is 37.44
    // pixels, so a font height of 128 would give 0.2925. Without a usable height the scale is 1.
    return h > 0 ? static_cast<float>(pixelSize) * 1.17f / static_cast<float>(h) : 1;
}

float FontLibrary::RunWidth(const TextRun& run, int pixelSize) {
    // The two numbers come first, so a ':' in the text cannot make different runs share a key.
    std::string key = std::to_string(run.font) + ':' + std::to_string(pixelSize) + ':' + run.text;
    if (auto it = widths_.find(key); it != widths_.end()) {
        return it->second;
    }
    TTF_Font* f = Get(run.font, pixelSize);
    int w = 0, h = 0;
    if (f != nullptr && TTF_SizeUTF8(f, run.text.c_str(), &w, &h) != 0) {
        w = 0;
    }
    const float width = static_cast<float>(w) * DrawScale(run.font, pixelSize);
    if (widths_.size() > 20000) {
        widths_.clear();  // a long session of changing numbers: start the cache afresh
    }
    widths_.emplace(std::move(key), width);
    return width;
}

// Measures the face's first font only, so a line does not grow when it contains emoji or icons
// from further down the chain.
float FontLibrary::LineHeight(int face, int pixelSize) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) {
        face = 0;
    }
    if (faces_.empty()) {
        return static_cast<float>(pixelSize);
    }
    TTF_Font* f = Get(faces_[face].front(), pixelSize);
    return f != nullptr ? static_cast<float>(TTF_FontHeight(f)) : static_cast<float>(pixelSize);
}

// The caller owns the surface and frees it with SDL_FreeSurface. Its pixels are unscaled, so a
// bitmap font's run matches RunWidth only after DrawScale is applied. Null means empty text or a
// failure.
SDL_Surface* FontLibrary::RenderRun(const TextRun& run, int pixelSize) {
    TTF_Font* f = Get(run.font, pixelSize);
    if (f == nullptr || run.text.empty()) {
        return nullptr;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr) {
        Log::Error(std::string("Cannot draw text: ") + TTF_GetError());
    }
    return s;
}

// Unlike SplitRuns, uses one font for the whole sequence: the first bitmap font of the first face,
// or that face's first font if it has none. The caller frees the surface.
SDL_Surface* FontLibrary::RenderEmoji(std::string_view sequence) {
    const std::string shown = "emoji '" + std::string(sequence) + "'";
    if (faces_.empty() || sequence.empty()) {
        Log::Error("Cannot draw " + shown + ": no font or nothing to draw");
        return nullptr;
    }
    const std::vector<int>& chain = faces_.front();
    int font = chain.front();
    for (int f : chain) {
        if (files_[f].bitmap) {
            font = f;
            break;
        }
    }
    // A missing character would come out as a box: refuse instead.
    for (size_t i = 0; i < sequence.size();) {
        const char32_t cp = Next(sequence, i);
        // Joiners and modifiers are not looked up, since a font can draw the combined sequence
        // without a glyph for each of them. U+FFFD is refused outright, because Next returns it
        // for broken input.
        if (cp == 0xFFFD || (!Continues(cp) && !Has(font, cp))) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            Log::Error("Cannot draw " + shown + ": " + files_[font].path.filename().string() +
                       " has no " + code);
            return nullptr;
        }
    }
    // A text font stand-in is drawn near the emoji strike's size.
    TTF_Font* f = Get(font, 128);
    SDL_Surface* s = f != nullptr ? TTF_RenderUTF8_Blended(f, std::string(sequence).c_str(),
                                                           SDL_Color{255, 255, 255, 255})
                                  : nullptr;
    if (s == nullptr) {
        Log::Error("Cannot draw " + shown + ": " + TTF_GetError());
    }
    return s;
}

}  // namespace orvane
