#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace orvane {

// What one frame draws, in screen pixels (y up), in drawing order. The back end turns it into
// draw calls; comparing it with the previous frame's tells whether anything changed.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

enum class DrawKind { Shape, Picture, Texture, Text, PushClip, PopClip };
enum class ShapeKind { Rect, RoundedRect, Circle };

struct DrawCommand {
    DrawKind kind = DrawKind::Shape;
    ShapeKind shape = ShapeKind::Rect;
    // Shapes: the full shape's size and corner radius in pixels (the texture to draw from).
    Vector2 pixelSize;
    float radius = 0;
    // Pictures: the file; text: the run's characters.
    std::string source;
    int texture = 0;  // raw textures
    int font = 0;     // text: font of the chain
    int face = 0;     // text: face whose chain `font` indexes
    int pixelFontSize = 0;
    Color color;
    std::vector<Vertex> triangles;  // three per triangle
    // Text: the run at rect.x, with rect.y its upper edge; clips: the clip rectangle.
    Rect rect;

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    Color clearColor = Color::Hex(0x202830);
    Rect viewport;  // the letterboxed canvas on screen
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Whether two lists put the same picture on screen as far as anyone could see: the same
// commands in the same order, colours equal to the byte, positions and what the texture
// coordinates show within a quarter of a pixel. The renderer redraws only when they do
// not: a fill creeping on by a millionth a frame (a cycle of hours) or a tween resting on its
// value is no reason to draw a frame again.
bool LooksTheSame(const DrawList& a, const DrawList& b);

}  // namespace orvane
