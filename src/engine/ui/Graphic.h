#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/ui/DrawList.h"

namespace orvane {

// Everything a graphic needs to emit its drawing for one frame.
struct DrawContext {
    Affine2 toScreen;  // the graphic's local space to screen pixels
    float scale = 1;   // screen pixels per canvas unit
    Resources* resources = nullptr;
    std::vector<DrawCommand>* out = nullptr;
};

// Base of drawn UI elements. A graphic with hitTarget is hit by the pointer inside its
// rectangle; a modal graphic also hides from the pointer everything drawn beneath it.
class Graphic : public Component {
    ORVANE_COMPONENT(Graphic, Component)
public:
    Color color;
    bool hitTarget = true;
    bool modal = false;
    // Multiplied into the colour by interactive parents (pressed or disabled looks).
    Color stateTint;

    Color EffectiveColor() const { return color * stateTint; }
    void Draw(const DrawContext& context) { Populate(context); }

protected:
    virtual void Populate(const DrawContext& /*context*/) {}
    // Emits a triangle list from local-space points with uvs.
    static void AddPolygon(const DrawContext& context, DrawCommand& command,
                           const std::vector<Vector2>& fan, const Rect& uvRect);
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A picture or a coloured shape, tinted, optionally filled to an amount: horizontal from the
// left, vertical from the bottom, radial clockwise from the top.
class Image : public Graphic {
    ORVANE_COMPONENT(Image, Graphic)
public:
    std::string sprite;  // file, "emoji:<sequence>" or "grey:<sprite>"; empty: the shape
    ShapeKind shape = ShapeKind::Rect;
    float cornerRadius = 0;  // canvas units, for rounded rectangles
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool fillClockwise = true;

    // Sizes the rectangle to the picture's pixels (one canvas unit per pixel).
    bool SetNativeSize();

protected:
    void Populate(const DrawContext& context) override;
};

// A texture made at run time (a camera snapshot, a video frame), by the back end's id.
class RawImage : public Graphic {
    ORVANE_COMPONENT(RawImage, Graphic)
public:
    int texture = 0;
    Rect uvRect{0, 0, 1, 1};

protected:
    void Populate(const DrawContext& context) override;
};

}  // namespace orvane
