/*
 * Draws text with a rim by repeating it in the outline colour around its place. Populate lets the
 * base label write into a private list, sends shifted copies of the text commands to the real
 * output, and appends the originals last.
 */
#include "game/kit/look/OutlinedTextLabel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace orvane {

void OutlinedTextLabel::Populate(const DrawContext& context) {
    if (context.out == nullptr) {
        return;
    }
    std::vector<DrawCommand> face;
    DrawContext own = context;
    own.out = &face;
    TextLabel::Populate(own);

    // A run made only of substituted pictures (and spaces).
    const auto isPicture = [this](std::string run) {
        bool removed = false;
        for (const GlyphSubstitution& s : glyphSubstitutions) {
            // An empty string would be found at every turn without shortening the run, so the loop
            // would never end.
            for (size_t at; !s.shown.empty() && (at = run.find(s.shown)) != std::string::npos;) {
                run.erase(at, s.shown.size());
                removed = true;
            }
        }
        // Requiring a removal keeps a run of plain spaces from counting as a picture.
        return removed && run.find_first_not_of(' ') == std::string::npos;
    };
    Color outline = outlineColor;
    outline.a *= EffectiveColor().a;  // fades with the face
    // At least 1, so the rim survives small scales: 4 * 0.1 rounds to 0 and is raised to 1.
    const float step = std::max(1.0f, std::round(outlineWidth * context.scale));
    for (const DrawCommand& command : face) {
        if (command.kind != DrawKind::Text || isPicture(command.source)) {
            continue;
        }
        // Eight copies around the face make an even rim.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) {
                    continue;
                }
                DrawCommand copy = command;
                copy.color = outline;
                copy.rect.x += static_cast<float>(dx) * step;
                copy.rect.y += static_cast<float>(dy) * step;
                context.out->push_back(std::move(copy));
            }
        }
    }
    // A separate pass, so the rim of a later run cannot cover the face of an earlier one.
    for (DrawCommand& command : face) {
        context.out->push_back(std::move(command));
    }
}

}  // namespace orvane
