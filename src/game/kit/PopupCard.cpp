/*
 * Builds the visible parts of a popup card from plain scene objects. BuildCard lays out the root,
 * body, stripe and OK button, CardIcon and CardLine fill the card from the left, and ExpandedView
 * with ExpandedText make the panel below it. No clicks are connected here; callers use the
 * returned pointers for that and for later text changes. Icon, lines and stripe are not hit
 * targets, so they do not take taps meant for the body.
 */
#include "game/kit/PopupCard.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/look/Look.h"
#include "game/kit/look/MyButton.h"

namespace orvane::popupcard {

SceneObject* Make(World& world, const std::string& name, SceneObject* parent, Vector2 anchor,
                  Vector2 position, Vector2 size) {
    SceneObject* o = look::Make(world, name, parent);
    o->layout().Place(anchor, position, size);
    return o;
}

void CardIcon(World& world, SceneObject* card, const std::string& emoji,
              const Colours::Shades& shades) {
    SceneObject* circle = Make(world, "icon", card, {0, 0.5f}, {20, 0}, {92, 92});
    // With the pivot on its left edge the circle spans 20 to 112, which leaves 24 units before the
    // text lines at 136.
    circle->layout().pivot = {0, 0.5f};
    look::Shape(circle, look::Shade(shades, 1), ShapeKind::Circle)->hitTarget = false;
    SceneObject* picture = Make(world, "picture", circle, {0.5f, 0.5f}, {0, 0}, {136, 128});
    // Halves the 136 by 128 picture to 68 by 64, against a circle 92 wide.
    picture->layout().scale = {0.5f, 0.5f};
    look::Picture(picture, "emoji:" + emoji)->hitTarget = false;
}

TextLabel* CardLine(World& world, SceneObject* card, const std::string& name,
                    const std::string& text, float y, float size, Color color, int face) {
    SceneObject* o = look::Make(world, name, card);
    RectLayout& l = o->layout();
    l.anchorMin = {0, 0.5f};
    l.anchorMax = {1, 0.5f};
    l.pivot = {0, 0.5f};
    l.anchoredPosition = {136, y};
    // Relative to the card's width: 460 - 136 - 124 leaves 200 units for text. The 124 on the
    // right covers the OK button, which takes 16 + 96 = 112.
    l.sizeOffset = {-136 - 124, 48};
    TextLabel* label = look::Label(o, text, size, color, face, TextAlign::MiddleLeft);
    label->hitTarget = false;
    label->autoFit = true;
    // Long text shrinks to 60 % at the least, so a line of size 30 goes down to 18.
    label->minSize = size * 0.6f;
    return label;
}

CardParts BuildCard(World& world, SceneObject& root, const Colours::Shades& shades) {
    RectLayout& l = root.layout();
    l.anchorMin = l.anchorMax = {0.5f, 1};
    l.pivot = {0.5f, 1};
    l.sizeOffset = {kCardWidth, kCardHeight};
    CardParts parts;
    parts.body = look::Make(world, "button_Popup", &root);
    parts.body->layout().Stretch();
    look::Shape(parts.body, look::White())->hitTarget = true;
    look::CardShadow(world, parts.body, 6);
    parts.bodyButton = parts.body->AddComponent<Button>();
    parts.body->AddComponent<MyButton>();
    // A coloured stripe along the left edge ties the card to its theme.
    SceneObject* stripe = look::Make(world, "stripe", parts.body);
    // A right inset of 460 - 14 leaves a strip 14 wide; the corner radius of 7 is half of that, so
    // its ends are fully round.
    stripe->layout().Stretch(0, 0, kCardWidth - 14, 0);
    look::Shape(stripe, look::Shade(shades, 3), ShapeKind::RoundedRect, 7)->hitTarget = false;
    look::PressButton ok = look::MakeButton(world, "button_OK", &root, "OK", shades, 36);
    ok.root->layout().Place({1, 0.5f}, {-16, 0}, {96, 80});
    ok.root->layout().pivot = {1, 0.5f};
    parts.ok = ok.button;
    return parts;
}

// The view is left active. Popup::OnCreate hides it, provided the card's `full` Ref has been set
// to it by then.
SceneObject* ExpandedView(World& world, SceneObject& root, const Colours::Shades& shades,
                          float height) {
    SceneObject* full = look::Make(world, "full", &root);
    RectLayout& f = full->layout();
    // Anchored to the root's lower edge but hung by its own top, so it starts 12 units below the
    // card and a larger height grows downwards.
    f.anchorMin = {0, 0};
    f.anchorMax = {1, 0};
    f.pivot = {0.5f, 1};
    f.anchoredPosition = {0, -12};
    f.sizeOffset = {0, height};
    look::Shape(full, look::Shade(shades, 1));
    return full;
}

TextLabel* ExpandedText(World& world, SceneObject* full, const std::string& name, float bottom) {
    SceneObject* text = look::Make(world, name, full);
    // The text gets what the insets leave: in a view 200 tall with `bottom` at 90, that is 200 -
    // 90 - 16 = 94 units.
    text->layout().Stretch(24, bottom, 24, 16);
    TextLabel* label =
        look::Label(text, "", 32, look::DarkText(), look::kBodyFace, TextAlign::MiddleCenter);
    label->autoFit = true;
    label->minSize = 20;
    label->hitTarget = false;
    return label;
}

}  // namespace orvane::popupcard
