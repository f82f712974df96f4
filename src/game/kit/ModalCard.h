#pragma once

#include <string>

#include "game/kit/look/Look.h"

namespace orvane::look {

// The modal card looks the message boxes and prompts share: a dimmed backdrop that traps
// input, a centred white card, its text rows and its bottom buttons.

// The dimmed, input-trapping backdrop of a modal look.
void ModalBackdrop(SceneObject& root);
// A centred white card of this size with its shadow. A card that asks something of the
// player pops in; a wait card simply appears, as it comes and goes often.
SceneObject* ModalCard(World& world, SceneObject& root, Vector2 size, bool popIn = false);
// A line of text across the card, `top` units below its upper edge.
TextLabel* ModalCardText(World& world, SceneObject* card, const std::string& name,
                         const std::string& text, float top, float height, float size, int face);
// A button along the bottom of a card; x is its centre from the card's centre.
PressButton ModalCardButton(World& world, SceneObject* card, const std::string& name,
                            const std::string& caption, const Colours::Shades& shades, float x,
                            float width);

}  // namespace orvane::look
