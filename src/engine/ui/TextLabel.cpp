/*
 * Turns a label's text into positioned runs of glyphs and emits one text command for each run.
 * Populate asks Layout for the lines; Layout substitutes characters, picks a pixel size by trying
 * LayoutText at shrinking sizes, and caches the result under a key of its inputs. Measuring is
 * done in screen pixels but alignment in canvas units, so Populate converts between the two. The
 * reference Layout returns points at the cache and changes with the next relayout.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

namespace {
// Sums the widths of the font runs; scratch is overwritten, and is passed in so repeated calls can
// reuse its storage.
float Measure(Resources& resources, const std::string& s, int face, int pixelSize,
              std::vector<TextRun>& scratch) {
    scratch.clear();
    resources.SplitRuns(s, face, scratch);
    float w = 0;
    for (const auto& run : scratch) {
        w += resources.RunWidth(run, pixelSize);
    }
    return w;
}
// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

// The code point at text[pos] and its length in bytes; length 1 and no code point (-1) for
// a malformed sequence.
std::pair<char32_t, size_t> Decode(const std::string& text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const size_t length = SequenceLength(lead);
    // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
    // below from reading past it.
    if (length == 0 || pos + length > text.size()) {
        return {static_cast<char32_t>(-1), 1};
    }
    if (length == 1) {
        return {lead, 1};
    }
    // The shift leaves just the payload bits of the lead byte. For E2 82 AC the length is 3 and
    // the mask 0x0F, so the value goes 0x2, 0x82, 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return {static_cast<char32_t>(-1), 1};
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    return {cp, length};
}
}  // namespace

std::string ApplyGlyphSubstitutions(const std::string& text,
                                    const std::vector<GlyphSubstitution>& substitutions) {
    if (substitutions.empty()) {
        return text;
    }
    std::string shown;
    shown.reserve(text.size() + 8);
    for (size_t pos = 0; pos < text.size();) {
        const auto [cp, length] = Decode(text, pos);
        const GlyphSubstitution* match = nullptr;
        // The first match wins, and the replacement is not scanned again.
        for (const auto& substitution : substitutions) {
            if (substitution.character == cp) {
                match = &substitution;
                break;
            }
        }
        if (match != nullptr) {
            shown += match->shown;
        } else {
            shown.append(text, pos, length);
        }
        pos += length;
    }
    return shown;
}

std::string TextLabel::shownText() const {
    return ApplyGlyphSubstitutions(text_, glyphSubstitutions);
}

TextLayout LayoutText(Resources& resources, const std::string& text, int face, int pixelSize,
                      float maxWidth, float lineSpacing) {
    TextLayout layout;
    layout.pixelSize = pixelSize;
    layout.lineHeight = resources.LineHeight(face, pixelSize) * lineSpacing;
    std::vector<TextRun> scratch;
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound includes the end of the text, so empty text gives one empty line and a trailing
    // newline adds an empty last line.
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= paragraph.size()) {
                const size_t sp = paragraph.find(' ', pos);
                const std::string word =
                    paragraph.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // A word wider than maxWidth still goes on a line of its own, because an empty
                // line takes it unmeasured. An empty line also adds no joining space, so leading
                // spaces are dropped when wrapping.
                if (!line.empty() &&
                    Measure(resources, candidate, face, pixelSize, scratch) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) {
                    break;
                }
                pos = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) {
            break;
        }
        start = nl + 1;
    }
    for (const auto& s : lines) {
        TextLayout::Line line;
        scratch.clear();
        resources.SplitRuns(s, face, scratch);
        for (auto& run : scratch) {
            const float w = resources.RunWidth(run, pixelSize);
            line.runs.push_back({std::move(run), line.width, w});
            line.width += w;
        }
        layout.width = std::fmax(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    }
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

const TextLayout& TextLabel::Layout(float scale) {
    Resources* resources = world().resources();
    const Rect r = layout().rect();
    // The key holds the text as set, so a frame with nothing changed compares it and does not
    // redo the substitution.
    const float asked = world().display.textScale.Value;
    const float textScale = std::isfinite(asked) ? std::clamp(asked, 1.0f, 2.0f) : 1.0f;
    const LayoutKey key{text_,   scale,   r.width, r.height, fontSize, textScale,
                        autoFit, minSize, maxSize, face,     wrap,     lineSpacing};
    // Without resources the old layout is returned and the key stays untouched, so the label is
    // laid out once they exist.
    if ((key == cachedKey_ && glyphSubstitutions == cachedSubstitutions_) || resources == nullptr) {
        return cached_;
    }
    cachedKey_ = key;
    cachedSubstitutions_ = glyphSubstitutions;
    const std::string shown = ApplyGlyphSubstitutions(text_, glyphSubstitutions);
    const float widthPx = r.width * scale;
    const float heightPx = r.height * scale;
    const float wrapWidth = wrap ? widthPx : 0;
    const float unscaled = autoFit ? maxSize : fontSize;
    int px = static_cast<int>(std::lround(unscaled * textScale * scale));
    // The floor leaves out the text scale. With a font size of 40, text scale 1.5 and screen scale
    // 2, the search runs from 120 down to 80 pixels; without the text scale or auto-fit both ends
    // are equal and one layout is made.
    const int minPx =
        std::max(1, static_cast<int>(std::lround((autoFit ? minSize : unscaled) * scale)));
    for (;;) {
        cached_ = LayoutText(*resources, shown, face, std::max(1, px), wrapWidth, lineSpacing);
        // Half a pixel of slack keeps rounding from costing a size. At the floor the layout is
        // kept even if it does not fit.
        const bool fits = cached_.height <= heightPx + 0.5f && cached_.width <= widthPx + 0.5f;
        if (fits || px <= minPx) {
            break;
        }
        --px;
    }
    return cached_;
}

void TextLabel::Populate(const DrawContext& context) {
    const Color c = EffectiveColor();
    if (text_.empty() || c.a <= 0) {
        return;
    }
    if (context.resources == nullptr) {
        return;
    }
    const TextLayout& laid = Layout(context.scale);
    const Rect r = layout().rect();
    const float inv = 1 / context.scale;
    // Relies on the enumerators being in rows of three: MiddleRight is 5, giving column 2 and row
    // 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float blockHeight = laid.height * inv;
    // Local y grows upwards, so lines start at the block's top and go down. A 40-unit block in the
    // middle of a 100-unit rectangle at y 0 starts at 70.
    float top = row == 0   ? r.y + r.height
                : row == 1 ? r.y + (r.height + blockHeight) / 2
                           : r.y + blockHeight;
    for (const auto& line : laid.lines) {
        const float lineWidth = line.width * inv;
        const float left = column == 0   ? r.x
                           : column == 1 ? r.x + (r.width - lineWidth) / 2
                                         : r.x + r.width - lineWidth;
        for (const auto& run : line.runs) {
            DrawCommand command;
            command.kind = DrawKind::Text;
            command.source = run.run.text;
            command.font = run.run.font;
            command.face = face;
            command.pixelFontSize = laid.pixelSize;
            command.color = c;
            // Just the position goes through the transform; width and line height are already in
            // pixels.
            const Vector2 at = context.toScreen.Apply({left + run.x * inv, top});
            // Snap to whole pixels so glyphs stay crisp.
            command.rect = {std::round(at.x), std::round(at.y), run.width, laid.lineHeight};
            context.out->push_back(std::move(command));
        }
        top -= laid.lineHeight * inv;
    }
}

}  // namespace orvane
