#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace orvane {

enum class TextAlign {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// Lines of runs laid out at one pixel size.
struct TextLayout {
    struct Run {
        TextRun run;
        float x = 0;  // pixels from the line's start
        float width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };
    std::vector<Line> lines;
    int pixelSize = 0;
    float lineHeight = 0;
    float width = 0;  // widest line
    float height = 0;
};

// Greedy word wrap at maxWidth pixels (0: no wrapping); explicit newlines always break and
// a word is never split, so numbers stay on one line.
TextLayout LayoutText(Resources& resources, const std::string& text, int face, int pixelSize,
                      float maxWidth, float lineSpacing);

// A character drawn as something else: `shown` (UTF-8, e.g. an emoji) takes its place.
struct GlyphSubstitution {
    char32_t character = 0;
    std::string shown;
    friend bool operator==(const GlyphSubstitution&, const GlyphSubstitution&) = default;
};

// The text with every substituted character replaced; invalid UTF-8 bytes are kept as they
// are (the font chain draws them as it can).
std::string ApplyGlyphSubstitutions(const std::string& text,
                                    const std::vector<GlyphSubstitution>& substitutions);

// A text label: font face, size, colour, alignment, wrapping and auto-fit (the largest size
// from maxSize down to minSize at which the text fits its rectangle). The world's text scale
// enlarges every label; one that would no longer fit its rectangle shrinks back, never
// below the size it has without the scale, so a larger text never spills out of its box.
class TextLabel : public Graphic {
    ORVANE_COMPONENT(TextLabel, Graphic)
public:
    TextLabel() { hitTarget = false; }

    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }

    int face = 0;  // the back end's font face (0: body, 1: titles and numbers)
    float fontSize = 40;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool autoFit = false;
    float minSize = 10;
    float maxSize = 40;
    float lineSpacing = 1;
    // Characters drawn as other glyphs. Only the drawing changes: text() keeps the
    // original, so whoever reads or compares the label's text sees what was set.
    std::vector<GlyphSubstitution> glyphSubstitutions;

    // The text as drawn, after the substitutions.
    std::string shownText() const;
    // The layout used for the last drawing (or made now for this scale).
    const TextLayout& Layout(float scale);

protected:
    void Populate(const DrawContext& context) override;

private:
    // Everything the layout depends on; a change of any of it lays the text out again.
    struct LayoutKey {
        std::string text;
        float scale = -1, width = 0, height = 0, fontSize = 0, textScale = 1;
        bool autoFit = false;
        float minSize = 0, maxSize = 0;
        int face = 0;
        bool wrap = false;
        float lineSpacing = 0;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    std::string text_;
    TextLayout cached_;
    LayoutKey cachedKey_;
    std::vector<GlyphSubstitution> cachedSubstitutions_;
};

}  // namespace orvane
