#pragma once

#include <string>

#include "engine/Math.h"
#include "game/kit/look/Colours.h"

namespace orvane {

class Button;
class SceneObject;
class TextLabel;
class World;

// The notification cards of the popup stack share one build: a white body that is tapped,
// a coloured stripe and icon, text lines and the OK button at the right.
namespace popupcard {

// Card size: a little less tall than the slot spacing, so stacked cards show a gap.
inline constexpr float kCardWidth = 460;
inline constexpr float kCardHeight = 122;
// Where the stack starts below the top of its parent: just under the top bar.
inline constexpr float kStackTop = 226;
inline constexpr float kStackInset = 20;

SceneObject* Make(World& world, const std::string& name, SceneObject* parent, Vector2 anchor,
                  Vector2 position, Vector2 size);
// An emoji icon in a tinted circle at the card's left.
void CardIcon(World& world, SceneObject* card, const std::string& emoji,
              const Colours::Shades& shades);
// A line of text right of the icon, y from the card's middle.
TextLabel* CardLine(World& world, SceneObject* card, const std::string& name,
                    const std::string& text, float y, float size, Color color, int face);

struct CardParts {
    SceneObject* body = nullptr;
    Button* bodyButton = nullptr;
    Button* ok = nullptr;
};

// A card of the stack inside `root`: the shadow, the white body that is tapped, and the OK
// button at its right. Card roots hang from the top centre of the stack.
CardParts BuildCard(World& world, SceneObject& root, const Colours::Shades& shades);

// The card's larger view under it, `height` tall, shown when the card is tapped: a longer
// text, and room for a button.
SceneObject* ExpandedView(World& world, SceneObject& root, const Colours::Shades& shades,
                          float height);
// The larger view's text, empty until set, `bottom` units above the view's lower edge.
TextLabel* ExpandedText(World& world, SceneObject* full, const std::string& name, float bottom);

}  // namespace popupcard
}  // namespace orvane
