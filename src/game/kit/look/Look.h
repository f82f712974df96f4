#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/look/Colours.h"

namespace orvane {

class World;

// The shared look of the game's screens: every authored screen builds its parts with these,
// so cards, buttons and labels read the same everywhere. Sizes are reference units
// (1080 x 1920 canvas).
namespace look {

inline constexpr int kBodyFace = 0;   // legible body text
inline constexpr int kTitleFace = 1;  // rounded face for titles and numbers
inline constexpr float kCardRadius = 28;
inline constexpr float kButtonRadius = 24;

// Shade 1..4 of a palette entry.
inline Color Shade(const Colours::Shades& shades, int number) {
    return shades[number - 1];
}
inline Color White() {
    return Colours::colours_White[1];
}
// Dark text on light backgrounds.
inline Color DarkText() {
    return Colours::colours_Neutral[3];
}
// How far apart two opaque colours read, from 1 (the same) to 21 (black on white), reckoned
// as the accessibility guidelines do; text wants 4.5, large titles 3.
float ContrastRatio(Color a, Color b);
// The palette's text colour that reads best on a background: white or the dark text.
Color TextOn(Color background);
// The darkest shade of an entry for pills and edges under white text: shade 4, or where that
// entry's shade 4 is black (Bronze, Silver) the neutral dark, which keeps a grey look.
Color DarkShade(const Colours::Shades& shades);

SceneObject* Make(World& world, const std::string& name, SceneObject* parent);
// An object of a fixed size anchored at one point of its parent (anchor and pivot alike).
SceneObject* At(World& world, const std::string& name, SceneObject* parent, Vector2 anchor,
                Vector2 position, Vector2 size);
// A coloured shape filling its object.
Image* Shape(SceneObject* object, Color color, ShapeKind shape = ShapeKind::RoundedRect,
             float radius = kCardRadius);
// A picture: a file, "emoji:<sequence>" or "grey:<picture>".
Image* Picture(SceneObject* object, const std::string& sprite);
TextLabel* Label(SceneObject* object, const std::string& text, float size, Color color,
                 int face = kBodyFace, TextAlign alignment = TextAlign::MiddleLeft);
// A soft shadow under a card: a darker copy, offset downward, drawn first.
SceneObject* CardShadow(World& world, SceneObject* card, float offset = 10);

// A pressable button: the darkest shade as the lower edge, the face in the darker shade
// that sinks while pressed, and a caption label. It clicks audibly (MyButton).
struct PressButton {
    SceneObject* root = nullptr;
    Button* button = nullptr;
    SceneObject* face = nullptr;
    Image* faceImage = nullptr;
    TextLabel* caption = nullptr;
};
PressButton MakeButton(World& world, const std::string& name, SceneObject* parent,
                       const std::string& caption, const Colours::Shades& shades,
                       float fontSize = 44);

}  // namespace look
}  // namespace orvane
